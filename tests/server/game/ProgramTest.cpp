// The torvi-server program: its command line, its address line, a clean stop, and a kill
// between two actions that loses nothing the server acknowledged.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "server/game/Database.h"
#include "support/ChildProcess.h"

namespace gameserver::testing {
namespace {

// torvi-server as a child process, with its standard output read for the address line.
torvi_test::ChildProcess startServer(std::vector<std::string> args) {
    // The callers pass options only, so the program's path is put in front of them. args is a
    // copy, which leaves the caller's list as it was.
    args.insert(args.begin(), TORVI_SERVER_PROGRAM);
    return torvi_test::ChildProcess(std::move(args));
}

// Port 0 lets the system choose a free port, so the real one is known only from the address line.
// Calling this twice with the same db starts a second server on the first one's data.
std::vector<std::string> arguments(const std::string& db) {
    return {"--db", db,        "--port",      "0", "--words", TORVI_WORDS, "--hash-iterations",
            "1000", "--quiet", "--bot-delay", "-1"};
}

TEST(Program, PrintsItsAddressServesAndStopsCleanly) {
    TempDir dir;
    torvi_test::ChildProcess server = startServer(arguments(dir.file("juego.db")));
    std::string url = server.readLine();
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    // "/peticion.php" has 13 characters. The assertion above must stay fatal: on an empty line
    // size() - 13 would wrap around and substr would throw.
    EXPECT_EQ(url.substr(url.size() - 13), "/peticion.php");
    Client client(httpTransport(url));
    Account a = client.guest();
    EXPECT_TRUE(client.act(a, "datos_principal").ok());
    server.signal(SIGTERM);
    // Status 0 means the program handled SIGTERM and returned; a death by signal would show as a
    // negative number, as with SIGKILL below.
    EXPECT_EQ(server.wait(), 0);
}

TEST(Program, AKilledServerLosesNothingItAcknowledged) {
    TempDir dir;
    std::string db = dir.file("juego.db");
    // Declared outside the block because the ids and sessions issued by the first server are used
    // again on the second.
    Account ana, leo;
    std::string id;
    std::vector<std::string> afterMove;
    {
        torvi_test::ChildProcess server = startServer(arguments(db));
        Client client(httpTransport(server.readLine()));
        ana = client.signUp("Ana", "clave", "movil");
        leo = client.guest("otro");
        id = client.invite(ana, leo);
        ASSERT_TRUE(client.act(leo, "aceptar_partida", R"("idPartida":")" + id + "\"").ok());
        // The turn does not solve the word, so the round stays open and passes to Leo with the
        // second try.
        Turn t;
        t.points = 350;
        t.guesses = {"casas"};
        ASSERT_TRUE(client.act(ana, "toma_jugada", moveMembers(client.game(ana, id).root(), t)).ok());
        ASSERT_TRUE(
            client.act(ana, "guardar_chat_nuevo", R"("texto":"hola","esMio":1,"idAmigo":)" + std::to_string(leo.id))
                .ok());
        // Between two actions: killed, without a chance to write anything more.
        server.signal(SIGKILL);
        // A process cannot catch SIGKILL, so no shutdown code runs. The negative status shows that
        // the kill ended it and that it had not exited before.
        EXPECT_EQ(server.wait(), -SIGKILL);
    }
    torvi_test::ChildProcess again = startServer(arguments(db));
    Client client(httpTransport(again.readLine()));
    // The sessions, the accounts, the game and its move, the chat: all there.
    Reply leos = client.game(leo, id);
    ASSERT_TRUE(leos.ok()) << leos.raw();
    // Seen from Leo's side, it is his turn (1), and Ana's 350 points are in puntosPartida2, the
    // other player's list.
    EXPECT_EQ(leos.integer("tuturno"), 1);
    EXPECT_EQ(leos.integer("intentos"), 2);
    EXPECT_EQ(texts(leos.root(), "puntosPartida2")[0], "350");
    EXPECT_EQ(texts(leos.root(), "palabrasPuestas"), (std::vector<std::string>{"casas"}));
    EXPECT_EQ(leos.integer("chat"), 1);
    // Leo's request above relied on a stored session; this login checks the stored name and
    // password as well.
    Reply login = client.send(R"("nombre":"Ana","pass":"clave","os":"android","accion":"login")", "", "");
    EXPECT_EQ(login.integer("idUsuario"), ana.id);
    EXPECT_TRUE(client.act(ana, "datos_principal").ok());
    // The store is whole.
    again.signal(SIGTERM);
    EXPECT_EQ(again.wait(), 0);
    // The database is opened only after the server has exited, so the check sees the file as the
    // server left it.
    Database check(db, true);
    Query q(check, "PRAGMA integrity_check");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), "ok");
}

TEST(Program, RefusesABadCommandLine) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 is for a command line that cannot be used: no database, an option without its
    // value, a port that is no number or is above 65535, an unknown option. Status 1 is for a
    // well-formed command line whose files cannot be opened.
    const Case cases[] = {
        {{"--quiet"}, 2},
        {{"--quiet", "--db"}, 2},
        {{"--db", dir.file("a.db"), "--port", "http"}, 2},
        {{"--db", dir.file("a.db"), "--port", "70000"}, 2},
        {{"--db", dir.file("a.db"), "--colour", "red"}, 2},
        {{"--db", dir.file("a.db"), "--words", dir.file("none.db")}, 1},
        {{"--db", dir.path() + "/no/such/folder/a.db", "--words", TORVI_WORDS}, 1},
    };
    for (const Case& c : cases) {
        torvi_test::ChildProcess server = startServer(c.args);
        // A refused start must not print an address, since a caller would take that line for a
        // running server.
        EXPECT_EQ(server.readLine(), "");
        EXPECT_EQ(server.wait(), c.status) << c.args.back();
    }
}

}  // namespace
}  // namespace gameserver::testing
