// The development game server with 3000 games of 600 players in its store: the main list
// ("datos_principal") of a player with 40 games, one game ("info_partida") and a move. Each
// action answered in process stands beside its floor, the same reads or writes done directly
// with SQLite on the same file; each action over HTTP on the loopback interface stands beside
// the same action in process, so that its ratio is what the transport adds.
#include <httplib.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "harness/Harness.h"
#include "server/game/HttpServer.h"
#include "server/game/Server.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAccounts = 600;
constexpr int kGamesPerAccount = 5;  // invitations each account sends: 3000 games
constexpr int kViewerGames = 40;     // the listed player's own games

struct Account {
    long long id;
    std::string token;
};

std::string tail(const Account& a) {
    return R"(,"version":"1","deviceID":"","token":")" + a.token + "\"}";
}

std::string action(const Account& a, const std::string& name, const std::string& members = "") {
    return "{\"idUsuario\":" + std::to_string(a.id) + ",\"accion\":\"" + name + "\"" +
           (members.empty() ? "" : "," + members) + tail(a);
}

// A move that misses: the word is never solved, so the game goes on (a new word every 20 turns).
std::string move(const Account& a, const std::string& game, int tries) {
    return "{\"idPartida\":\"" + game + "\",\"idUsuario\":" + std::to_string(a.id) +
           ",\"ronda\":" + std::to_string(tries) +
           R"(,"numComodin0":0,"numComodin1":0,"numComodin2":0,"numComodin3":0,"acertada":0,)"
           R"("puntosVerde":[0,1,0,0],"puntosNaranja":"ae","verdesComodin":[],"mediaPalNaranja":"-----",)"
           R"("comodinDescubierto":0,"puntosPartida1":[250,0,0,0],"accion":"toma_jugada",)"
           R"("palabrasPuestas":["abaco","bravo"])" +
           tail(a);
}

void check(const std::string& reply) {
    if (reply.compare(0, 18, R"({"correcto":"true")") != 0) throw std::runtime_error("refused: " + reply);
}

// The floor's statements on a connection of its own, prepared once.
struct Direct {
    sqlite3* db = nullptr;
    std::vector<sqlite3_stmt*> statements;

    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
        statements.push_back(s);
        return s;
    }
    ~Direct() {
        for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
        sqlite3_close(db);
    }
};

// Steps a statement to its end, reading every column of every row.
void drain(sqlite3_stmt* s) {
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(s); c < n; ++c) bench::keep(sqlite3_column_text(s, c));
    }
    sqlite3_reset(s);
}

struct Fixture {
    std::string dir;
    std::unique_ptr<gameserver::LocalServer> local;
    std::unique_ptr<httplib::Client> http;
    Direct direct;
    sqlite3_stmt *listGames = nullptr, *listPlayers = nullptr, *oneGame = nullptr, *onePlayers = nullptr;
    sqlite3_stmt *writeGame = nullptr, *writePlayer = nullptr;
    Account viewer, mover, other;
    std::string game;
    int tries = 1;
    bool moverOnTurn = true;

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "torvi-bench-server-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        gameserver::Options o;
        o.database = dir + "/juego.db";
        o.words = std::string(TORVI_ASSET_DIR) + "/dicc.db";
        o.botDelaySeconds = -1;
        o.quiet = true;
        o.seed = 1;
        o.clock = [] { return std::int64_t{1700000000}; };  // nothing expires while measuring
        local = std::make_unique<gameserver::LocalServer>(o);
        std::string url = local->url();
        http = std::make_unique<httplib::Client>(url.substr(0, url.find('/', 7)));
        http->set_keep_alive(true);
        http->set_tcp_nodelay(true);
        populate();
        openFloor(o.database);
    }

    ~Fixture() {
        local.reset();
        std::error_code error;
        fs::remove_all(dir, error);
    }

    std::string handle(const std::string& body) { return local->server().handle(body); }

    std::string post(const std::string& body) {
        httplib::Result r = http->Post("/peticion.php", body, "");
        if (!r) throw std::runtime_error("no reply over HTTP");
        return r->body;
    }

    rapidjson::Document parsed(const std::string& body) {
        std::string reply = handle(body);
        check(reply);
        rapidjson::Document d;
        d.Parse(reply.c_str());
        return d;
    }

    std::string invite(const Account& from, const Account& to) {
        return parsed(action(from, "partida_usuario",
                             R"("idioma":"es","idJugador2":)" + std::to_string(to.id)))["idPartida"]
            .GetString();
    }

    // Games of every kind: invitations, running games with moves, resigned games.
    void populate() {
        std::vector<Account> accounts;
        for (int i = 0; i < kAccounts; ++i) {
            auto d = parsed(R"({"accion":"crear_invitado","os":"android","version":"1","deviceID":"","token":""})");
            accounts.push_back({d["idUsuario"].GetInt64(), d["token"].GetString()});
        }
        for (int i = 0; i < kAccounts; ++i) {
            for (int k = 1; k <= kGamesPerAccount; ++k) {
                const Account& from = accounts[i];
                const Account& to = accounts[(i + k * 37) % kAccounts];
                std::string id = invite(from, to);
                if (k == 1) continue;  // left unanswered
                check(handle(action(to, "aceptar_partida", R"("idPartida":")" + id + "\"")));
                check(handle(move(from, id, 1)));
                if (k == 5) check(handle(action(to, "terminar_partida", R"("idPartida":")" + id + "\"")));
            }
        }
        viewer = accounts[0];
        for (int k = 0; k < kViewerGames - 2 * kGamesPerAccount; ++k) invite(viewer, accounts[1 + (k * 7) % 599]);
        mover = accounts[10];
        other = accounts[11];
        game = invite(mover, other);
        check(handle(action(other, "aceptar_partida", R"("idPartida":")" + game + "\"")));
    }

    void openFloor(const std::string& path) {
        if (sqlite3_open(path.c_str(), &direct.db) != SQLITE_OK) throw std::runtime_error("open");
        sqlite3_busy_timeout(direct.db, 5000);
        // The reads of a list and of one game: the games of the player, and their players.
        listGames = direct.prepare(
            "SELECT p.* FROM jugadores yo JOIN partidas p ON p.id = yo.partida"
            " WHERE yo.usuario = ? AND yo.oculta = 0 ORDER BY p.ultima DESC, p.id DESC");
        listPlayers = direct.prepare(
            "SELECT j.*, u.nombre, u.id_fb, u.bot, c.ultimo, c.sin_leer FROM jugadores yo"
            " JOIN jugadores j ON j.partida = yo.partida JOIN usuarios u ON u.id = j.usuario"
            " LEFT JOIN conversaciones c ON c.usuario = yo.usuario AND c.otro = j.usuario"
            " WHERE yo.usuario = ? AND yo.oculta = 0");
        oneGame = direct.prepare("SELECT * FROM partidas WHERE id = ?");
        onePlayers = direct.prepare(
            "SELECT j.*, u.nombre, u.id_fb, u.bot FROM jugadores j JOIN usuarios u ON u.id = j.usuario"
            " WHERE j.partida = ?");
        // The writes of a move: the game's row and both players' rows, in one transaction.
        writeGame = direct.prepare("UPDATE partidas SET intentos = intentos, ultima = ultima + 0 WHERE id = ?");
        writePlayer = direct.prepare("UPDATE jugadores SET puntos = puntos WHERE partida = ? AND usuario = ?");
        for (sqlite3_stmt* s : {listGames, listPlayers}) sqlite3_bind_int64(s, 1, viewer.id);
        for (sqlite3_stmt* s : {oneGame, onePlayers, writeGame}) sqlite3_bind_int64(s, 1, std::stoll(game));
    }

    void floorList() {
        drain(listGames);
        drain(listPlayers);
    }
    void floorGame() {
        drain(oneGame);
        drain(onePlayers);
    }
    void floorMove() {
        sqlite3_exec(direct.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        drain(oneGame);
        drain(onePlayers);
        drain(writeGame);
        for (const Account* a : {&mover, &other}) {
            sqlite3_bind_int64(writePlayer, 1, std::stoll(game));
            sqlite3_bind_int64(writePlayer, 2, a->id);
            drain(writePlayer);
        }
        sqlite3_exec(direct.db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // The next move of the game, whoever is on turn.
    std::string nextMove() {
        std::string body = move(moverOnTurn ? mover : other, game, tries);
        tries = tries == 20 ? 1 : tries + 1;
        moverOnTurn = !moverOnTurn;
        return body;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::string listBody() {
    return action(fixture().viewer, "datos_principal", R"("nombre":"x")");
}
std::string gameBody() {
    return action(fixture().mover, "info_partida", R"("idPartida":")" + fixture().game + "\"");
}

void add(const std::string& name, std::function<void()> ours, std::function<void()> floor) {
    bench::Case c;
    c.name = name;
    c.setUp = [] { fixture(); };  // builds the store once, before the first case is measured
    c.ours = std::move(ours);
    c.floor = std::move(floor);
    bench::add(c);
}

const bench::Registrar registrar([] {
    add(
        "server: datos_principal, 40 of 3000 games", [] { check(fixture().handle(listBody())); },
        [] { fixture().floorList(); });
    add(
        "server: info_partida", [] { check(fixture().handle(gameBody())); }, [] { fixture().floorGame(); });
    add(
        "server: toma_jugada (a move)", [] { check(fixture().handle(fixture().nextMove())); },
        [] { fixture().floorMove(); });
    add(
        "server over HTTP: datos_principal", [] { check(fixture().post(listBody())); },
        [] { check(fixture().handle(listBody())); });
    add(
        "server over HTTP: toma_jugada", [] { check(fixture().post(fixture().nextMove())); },
        [] { check(fixture().handle(fixture().nextMove())); });
});

}  // namespace
