/*
 * Lets tests drive the game server with the requests the app would send, either inside the process
 * or over HTTP. A Client wraps action members in the protocol's envelope, hands the body to its
 * Transport and parses the answer into a Reply, whose accessors rest on the free functions that
 * read JSON members. TestServer supplies a transport that calls the server directly, with its own
 * temporary database, clock and log lines. For a move, fetch the mover's view first, because
 * moveMembers copies the game's word, round and scores from it.
 */
#include "Harness.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "server/game/Request.h"
#include "server/game/Server.h"

namespace fs = std::filesystem;

namespace gameserver::testing {

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "torvi-server-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and
    // path_ can only be taken afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code error;
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the test program.
    fs::remove_all(path_, error);
}

Reply::Reply(const std::string& text) : raw_(text) {
    doc_.Parse(text.c_str(), text.size());
    if (doc_.HasParseError() || !doc_.IsObject()) {
        ADD_FAILURE() << "the reply is not one JSON object: " << text;
        // An empty object stands in for a bad reply, because FindMember requires an object. The
        // failure is already recorded, and later reads find no members.
        doc_.SetObject();
    }
}

bool Reply::ok() const {
    // Only the JSON text "true" counts: text() gives "" for a boolean true or a missing member, so
    // both read as not ok.
    return text("correcto") == "true";
}

std::string Reply::message() const {
    return text("mensaje");
}

bool Reply::has(const char* name) const {
    return doc_.HasMember(name);
}

std::int64_t Reply::integer(const char* name) const {
    // The qualification is needed: inside the class, the unqualified name finds the member
    // function and hides the free one.
    return testing::integer(doc_, name);
}

std::string Reply::text(const char* name) const {
    return testing::text(doc_, name);
}

const rapidjson::Value& Reply::operator[](const char* name) const {
    // Static, so the reference returned for a missing member stays valid after the call.
    static const rapidjson::Value kNull;
    auto it = doc_.FindMember(name);
    return it == doc_.MemberEnd() ? kNull : it->value;
}

const rapidjson::Value* Reply::game(const char* list, const std::string& id) const& {
    const rapidjson::Value& games = (*this)[list];
    if (!games.IsArray()) return nullptr;
    for (const rapidjson::Value& g : games.GetArray()) {
        if (testing::text(g, "idPartida") == id) return &g;
    }
    return nullptr;
}

std::size_t Reply::count(const char* list) const {
    const rapidjson::Value& games = (*this)[list];
    return games.IsArray() ? games.Size() : 0;
}

std::int64_t integer(const rapidjson::Value& game, const char* name) {
    auto it = game.FindMember(name);
    if (it == game.MemberEnd()) {
        ADD_FAILURE() << "no member " << name;
        // The recorded failure fails the test, while -999 lets it run on to its other checks.
        return -999;
    }
    std::optional<std::int64_t> n = Request::readInteger(it->value);
    if (!n) ADD_FAILURE() << name << " is not a number";
    return n.value_or(-999);
}

std::string text(const rapidjson::Value& game, const char* name) {
    auto it = game.FindMember(name);
    // A missing or non-text member gives "" without recording a failure, unlike integer(), so
    // callers can probe for optional members.
    if (it == game.MemberEnd() || !it->value.IsString()) return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

std::vector<std::string> texts(const rapidjson::Value& game, const char* name) {
    std::vector<std::string> out;
    auto it = game.FindMember(name);
    if (it == game.MemberEnd() || !it->value.IsArray()) return out;
    // A non-text element becomes "?" rather than being skipped, so positions and the size still
    // match the JSON array.
    for (const rapidjson::Value& v : it->value.GetArray()) out.push_back(v.IsString() ? v.GetString() : "?");
    return out;
}

Transport httpTransport(const std::string& url) {
    // http://127.0.0.1:PORT/peticion.php
    std::string rest = url.substr(url.find("//") + 2);
    std::string hostPort = rest.substr(0, rest.find('/'));
    std::string path = rest.substr(rest.find('/'));
    // std::function needs a copyable callable and httplib::Client can't be copied, so copies of
    // the transport share one client.
    auto client = std::make_shared<httplib::Client>("http://" + hostPort);
    return [client, path](const std::string& body) {
        // As the app posts: the raw body, no content type of its own.
        httplib::Result result = client->Post(path.c_str(), body, "");
        if (!result) {
            ADD_FAILURE() << "no reply over HTTP";
            // An empty object parses, so Reply adds no second failure for the same lost request,
            // and ok() is false.
            return std::string("{}");
        }
        return result->body;
    };
}

Reply Client::send(const std::string& members, const std::string& device, const std::string& token) const {
    // All three arguments are pasted in unescaped, so they must already be valid inside JSON. The
    // comma is left out when there are no members, as "{," would not parse.
    std::string body = "{" + members + (members.empty() ? "" : ",") + R"("version":"1","deviceID":")" + device +
                       R"(","token":")" + token + "\"}";
    return post(body);
}

Reply Client::act(const Account& who, const std::string& action, const std::string& members) const {
    std::string head = "\"idUsuario\":" + std::to_string(who.id) + ",\"accion\":\"" + action + "\"";
    return send(head + (members.empty() ? "" : "," + members), who.device, who.token);
}

Account Client::guest(const std::string& device) const {
    Reply r = send(R"("accion":"crear_invitado","os":"android")", device, "");
    EXPECT_TRUE(r.ok()) << r.raw();
    return Account{r.integer("idUsuario"), r.text("nombre"), r.text("token"), device};
}

Account Client::signUp(const std::string& name, const std::string& pass, const std::string& device) const {
    Reply r = send(R"("nombre":")" + name + R"(","pass":")" + pass +
                       R"(","mail":"","os":"android","accion":"crear_usuario_sin_correo")",
                   device, "");
    EXPECT_TRUE(r.ok()) << r.raw();
    // The name is the one asked for, whereas guest() has to read the name the server gave.
    return Account{r.integer("idUsuario"), name, r.text("token"), device};
}

std::string Client::invite(const Account& from, const Account& to, const std::string& language) const {
    Reply r =
        act(from, "partida_usuario",
            R"("idioma":")" + language + R"(","nombre":")" + from.name + R"(","idJugador2":)" + std::to_string(to.id));
    EXPECT_TRUE(r.ok()) << r.raw();
    EXPECT_EQ(r.message(), "crear_partida");
    return r.text("idPartida");
}

Reply Client::game(const Account& who, const std::string& id) const {
    return act(who, "info_partida", R"("idPartida":")" + id + "\"");
}

std::string wrongGuess(const std::string& word, int n) {
    static const char* kGuesses[] = {"abaco", "bravo", "cesta", "dardo", "enano", "fuego"};
    // n picks the word and wraps after six, so 7 gives "bravo" like 1. It must not be negative. If
    // the pick happens to be the answer, "zzzzz" replaces it.
    std::string g = kGuesses[n % 6];
    return g == word ? "zzzzz" : g;
}

std::string moveMembers(const rapidjson::Value& game, const Turn& turn) {
    std::string word = text(game, "palabra");
    std::int64_t round = integer(game, "ronda");
    std::vector<std::string> points = texts(game, "puntosPartida1");
    std::vector<std::string> guesses = turn.guesses;
    // The answer goes last, after any wrong guesses, in a local copy because the turn is const.
    if (turn.solve) guesses.push_back(word);
    // The members of the app's move, in its order.
    std::string body =
        R"("idPartida":")" + text(game, "idPartida") + R"(","ronda":)" + std::to_string(integer(game, "intentos"));
    if (turn.steal) body += R"(,"hayRoboPuntos":1)";
    // Reads four entries, so a test that sets jokers must give at least four.
    for (int i = 0; i < 4; ++i) body += ",\"numComodin" + std::to_string(i) + "\":" + std::to_string(turn.jokers[i]);
    body += ",\"acertada\":" + std::string(turn.solve ? "1" : "0");
    body += R"(,"puntosVerde":[0,0,0,0],"puntosNaranja":"")";
    if (!turn.solve) body += R"(,"verdesComodin":[],"mediaPalNaranja":"-----")";
    body += R"(,"comodinDescubierto":0,"puntosPartida1":[)";
    for (std::int64_t i = 0; i < 4; ++i) {
        // Scores are sent for four rounds, with "0" where the view has none yet. With "ronda" 2,
        // earlier points ["150"] and turn.points 600, the list becomes 150,600,0,0.
        std::string p = i < static_cast<std::int64_t>(points.size()) ? points[i] : "0";
        if (i == round - 1) p = std::to_string(turn.points);
        body += (i ? "," : "") + p;
    }
    body += R"(],"accion":"toma_jugada","palabrasPuestas":[)";
    for (std::size_t i = 0; i < guesses.size(); ++i) body += (i ? ",\"" : "\"") + guesses[i] + "\"";
    return body + "]";
}

Options TestServer::options(const std::string& database) {
    Options o;
    o.database = database;
    o.words = TORVI_WORDS;
    o.hashIterations = 1000;  // fast hashes for tests; one test checks the default
    o.seed = 7;
    return o;
}

// The client's lambda looks up server_ at each call, so it can be made before the server exists.
// dir_ must be declared before database_, whose path comes from it.
TestServer::TestServer(const std::function<void(Options&)>& tweak)
    : database_(dir_.file("juego.db")), client_([this](const std::string& body) { return server_->handle(body); }) {
    Options o = options(database_);
    // Reads now_ through this, so advance() or a write through now() shows at the server's next
    // look at the clock.
    o.clock = [this] { return now_; };
    auto lines = logLines_;
    o.log = [lines](const std::string& line) { lines->push_back(line); };
    // Runs after the defaults and before the server is built, so a test can replace any option,
    // the clock and log included.
    if (tweak) tweak(o);
    server_ = std::make_unique<Server>(o);
}

// Defined here because the header only declares Server, and unique_ptr needs the complete type to
// delete it. Members go in reverse order, so the server is gone before dir_ removes its folder.
TestServer::~TestServer() = default;

}  // namespace gameserver::testing
