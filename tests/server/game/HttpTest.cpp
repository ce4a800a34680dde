// The server over HTTP, as the app reaches it: a whole game between two accounts, and what the
// HTTP side answers to requests that are not the app's.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "Harness.h"
#include "server/game/HttpServer.h"
#include "server/game/Options.h"

namespace gameserver::testing {
namespace {

class OverHttp : public ::testing::Test {
protected:
    static Options options(const TempDir& dir) {
        Options o = TestServer::options(dir.file("juego.db"));
        o.quiet = true;
        return o;
    }
    // The order of these three members matters: the server's options need the folder and the
    // client needs the server's URL. They are destroyed in reverse, so the folder outlives the
    // server that uses it.
    TempDir dir;
    LocalServer local{options(dir)};
    Client client{httpTransport(local.url())};
};

// Plays four rounds of two turns while keeping its own tally, then compares that with the final
// game, the finished list, the totals and the ranking.
TEST_F(OverHttp, TwoAccountsPlayAWholeFourRoundGame) {
    EXPECT_EQ(local.url().rfind("http://127.0.0.1:", 0), 0u);
    Account ana = client.signUp("Ana", "clave-ana", "movil-ana");
    Account leo = client.signUp("Leo", "clave-leo", "movil-leo");
    std::string id = client.invite(ana, leo, "en");
    ASSERT_TRUE(client.act(leo, "aceptar_partida", R"("idPartida":")" + id + "\"").ok());

    // Each round: the player who opens it misses, the other solves it (and so opens the next
    // round for the first).
    std::int64_t expectedAna = 0, expectedLeo = 0, wordsAna = 0;
    for (int round = 1; round <= 4; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            Reply view = client.game(ana, id);
            ASSERT_EQ(view.integer("ronda"), round);
            // "tuturno" is relative to the account asking: 1 in Ana's view means Ana moves. The
            // reference binds to ana or leo itself, which is why addresses can be compared below.
            const Account& mover = view.integer("tuturno") == 1 ? ana : leo;
            Reply mine = client.game(mover, id);
            // "intentos" is 1 for the turn that opens the round and 2 for the reply to it.
            ASSERT_EQ(mine.integer("intentos"), turn + 1);
            std::string word = mine.text("palabra");
            ASSERT_EQ(word.size(), 5u);
            Turn t;
            t.solve = turn == 1;
            t.guesses = {wrongGuess(word, round)};
            // A miss earns 150, 300, 450 and then 600 by round, and a solve always 600. Whoever
            // opens round 1 ends with 150+600+450+600 = 1800, the other with 600+300+600+600 =
            // 2100, so the game has a winner.
            t.points = t.solve ? 600 : 150 * round;
            (&mover == &ana ? expectedAna : expectedLeo) += t.points;
            if (t.solve && &mover == &ana) ++wordsAna;
            Reply after = client.act(mover, "toma_jugada", moveMembers(mine.root(), t));
            ASSERT_TRUE(after.ok()) << after.raw();
        }
    }
    Reply anas = client.game(ana, id), leos = client.game(leo, id);
    // Equal totals would be expected as winner 0, which is neither account's id.
    std::int64_t winner = expectedAna > expectedLeo ? ana.id : expectedLeo > expectedAna ? leo.id : 0;
    EXPECT_EQ(anas.integer("ganador"), winner);
    // One past the last round, which is how a game with all four rounds played reads.
    EXPECT_EQ(anas.integer("ronda"), 5);
    EXPECT_EQ(texts(anas.root(), "palabrasPartida").size(), 4u);
    for (const std::string& w : texts(anas.root(), "palabrasPartida")) EXPECT_EQ(w.size(), 5u);
    // Leo solved the fourth word: decided for him; Ana answers the result.
    EXPECT_EQ(leos.integer("estado"), 2);
    EXPECT_EQ(anas.integer("estado"), 1);
    ASSERT_TRUE(client
                    .act(ana, "partida_fin",
                         R"("idioma":"en","idJugador2":)" + std::to_string(leo.id) + R"(,"idPartida":")" + id + "\"")
                    .ok());
    // Kept in a named variable because game() returns a pointer into the reply and is deleted for
    // temporaries.
    Reply finished = client.act(ana, "listado_partidas_terminadas_unico", R"("nombre":"Ana")");
    ASSERT_NE(finished.game("listaJugadasTerminadas", id), nullptr);

    Reply totals = client.act(ana, "obtener_estadis_totales");
    // The account is new and has played one game, so its totals must equal that game's tally.
    EXPECT_EQ(totals.integer("puntos"), expectedAna);
    EXPECT_EQ(totals.integer("palabras"), wordsAna);
    Reply top = client.act(leo, "obtener_estadis_top_puntos");
    // The database is fresh for each test, so only Ana and Leo are counted.
    EXPECT_EQ(top.integer("totalUsu"), 2);
    EXPECT_EQ(texts(top.root(), "listaNombres")[0], expectedAna >= expectedLeo ? "Ana" : "Leo");
}

TEST_F(OverHttp, WhatIsNotTheAppsRequestGetsARefusalToo) {
    std::string rest = local.url().substr(std::string("http://").size());
    // The client takes scheme, host and port without a path, so the URL is cut at the first slash
    // after the scheme.
    httplib::Client http("http://" + rest.substr(0, rest.find('/')));
    // Requires a reply to have arrived at all, then both the error message and a "correcto" other
    // than "true". A body that isn't a JSON object also fails the test through Reply.
    auto refused = [](const httplib::Result& r) {
        return r && Reply(r->body).message() == "error_peticion" && !Reply(r->body).ok();
    };
    EXPECT_TRUE(refused(http.Get("/peticion.php")));
    // The body would be accepted on the right path, so this refusal comes from the path alone.
    EXPECT_TRUE(refused(http.Post("/otra.php", R"({"accion":"crear_invitado"})", "")));
    // 300 * 1024 is 307200 bytes of blanks, so this body is both very large and without any JSON.
    EXPECT_TRUE(refused(http.Post("/peticion.php", std::string(300 * 1024, ' '), "")));
    EXPECT_TRUE(refused(http.Post("/peticion.php", "", "")));
    // The body is read raw, whatever content type comes with it.
    httplib::Result form = http.Post("/peticion.php", R"({"accion":"crear_invitado","os":"android"})",
                                     "application/x-www-form-urlencoded");
    // Stops the test here if no reply came, because the lines below dereference it.
    ASSERT_TRUE(form);
    EXPECT_TRUE(Reply(form->body).ok()) << form->body;
    // Compares only the start, so a suffix such as a charset is allowed.
    EXPECT_EQ(form->get_header_value("Content-Type").rfind("application/json", 0), 0u);
    // A well-formed request with an unknown action gets its own message, not the "error_peticion"
    // of the cases above.
    EXPECT_EQ(Reply(http.Post("/peticion.php", R"({"accion":"no_existe"})", "")->body).message(), "error_accion");
}

TEST_F(OverHttp, RequestsAtTheSameTimeAreAllAnswered) {
    // Sized before the threads start: each one writes only its own element and the vector never
    // reallocates, so no lock is needed.
    std::vector<std::int64_t> ids(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // i is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because the threads are joined before the test returns.
        threads.emplace_back([&, i] {
            // A client for each thread, so the requests don't share the fixture's connection and
            // can overlap at the server.
            Client own{httpTransport(local.url())};
            Account a = own.guest("dev-" + std::to_string(i));
            // 0 marks a thread whose second request was refused.
            ids[i] = own.act(a, "datos_principal").ok() ? a.id : 0;
        });
    }
    for (std::thread& t : threads) t.join();
    // Sorting brings a 0 to the front and equal ids side by side. So the first check shows that
    // every thread succeeded, and unique() returning the end shows that no two guests got the same
    // id.
    std::sort(ids.begin(), ids.end());
    EXPECT_GT(ids.front(), 0);
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace
}  // namespace gameserver::testing
