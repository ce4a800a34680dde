#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/game/Options.h"

namespace gameserver {
class Server;
}

namespace gameserver::testing {

// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// One parsed reply.
class Reply {
public:
    explicit Reply(const std::string& text);
    bool ok() const;              // "correcto" is the text "true"
    std::string message() const;  // "mensaje"
    bool has(const char* name) const;
    std::int64_t integer(const char* name) const;  // a JSON integer or a numeric text
    std::string text(const char* name) const;
    const rapidjson::Value& operator[](const char* name) const;
    const rapidjson::Value& root() const { return doc_; }
    const std::string& raw() const { return raw_; }

    // The game of `list` with that id, or null. It points into the reply, so not of a temporary.
    const rapidjson::Value* game(const char* list, const std::string& id) const&;
    const rapidjson::Value* game(const char* list, const std::string& id) const&& = delete;
    std::size_t count(const char* list) const;

private:
    std::string raw_;
    rapidjson::Document doc_;
};

// Reads members of a game object (a list element or a reply's root).
std::int64_t integer(const rapidjson::Value& game, const char* name);
std::string text(const rapidjson::Value& game, const char* name);
std::vector<std::string> texts(const rapidjson::Value& game, const char* name);

// An account as the app keeps it: its id, name and session token.
struct Account {
    std::int64_t id = 0;
    std::string name;
    std::string token;
    std::string device;
};

// A way to post a request body and get the reply body.
using Transport = std::function<std::string(const std::string&)>;
Transport httpTransport(const std::string& url);

// Speaks the app's protocol to a server: each request ends with "version", "deviceID" and
// "token", as the app writes them.
class Client {
public:
    explicit Client(Transport transport) : transport_(std::move(transport)) {}

    Reply post(const std::string& body) const { return Reply(transport_(body)); }
    // {members..., "version":"1", "deviceID":device, "token":token}; `members` is the text
    // between the braces.
    Reply send(const std::string& members, const std::string& device, const std::string& token) const;
    // An action of a signed-in account: "idUsuario" and "accion" first, then `members`.
    Reply act(const Account& who, const std::string& action, const std::string& members = "") const;

    Account guest(const std::string& device = "") const;
    Account signUp(const std::string& name, const std::string& pass, const std::string& device = "") const;

    // A new invitation from `from` to `to`; returns the game id.
    std::string invite(const Account& from, const Account& to, const std::string& language = "es") const;
    Reply game(const Account& who, const std::string& id) const;  // "info_partida"

private:
    Transport transport_;
};

// A turn as the app's board sends it. Built from the mover's view of the game.
struct Turn {
    bool solve = false;                // the last guess is the word
    std::vector<std::string> guesses;  // wrong guesses (the word is added when solving)
    std::int64_t points = 100;         // the round's points after the turn
    bool steal = false;
    std::vector<std::int64_t> jokers = {0, 0, 0, 0};
};
std::string moveMembers(const rapidjson::Value& game, const Turn& turn);

// A server in this process with a clock the test moves, over the build's word data.
class TestServer {
public:
    explicit TestServer(const std::function<void(Options&)>& tweak = {});
    ~TestServer();

    Client& client() { return client_; }
    Server& server() { return *server_; }
    std::int64_t& now() { return now_; }
    void advance(std::int64_t seconds) { now_ += seconds; }
    const std::string& database() const { return database_; }
    std::vector<std::string>& logLines() { return *logLines_; }

    static Options options(const std::string& database);

private:
    TempDir dir_;
    std::string database_;
    std::int64_t now_ = 1700000000;
    std::shared_ptr<std::vector<std::string>> logLines_ = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<Server> server_;
    Client client_;
};

// A word of five letters a-z that is not `word`, for wrong guesses.
std::string wrongGuess(const std::string& word, int n = 0);

}  // namespace gameserver::testing
