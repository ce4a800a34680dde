// The development game server over any requests, one body a line, posted in order as the app
// posts them. Each input gets a new server (its store in memory, a small word list, a fixed
// clock and seed), so that an input replays alike. Placeholders let a run hold sessions: "$I1"
// and "$T1" stand for the id and newest token of the first account a reply signed in, "$I2"
// and "$T2" for the second, "$G" for the last game id a reply named.
// Every reply is one JSON object whose "correcto" is "true" or "false", and no request makes
// the server fail inside ("error_servidor"): a refusal names what was wrong.
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/game/Options.h"
#include "server/game/Server.h"
#include "support/Harness.h"

namespace {

constexpr std::size_t kMaxRequests = 16;

// A word list of the three languages, made once.
const std::string& words() {
    static const std::string path = [] {
        std::string file = fuzz::writableFolder() + "/words.db";
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE palabras_buenas (id INTEGER PRIMARY KEY, palabra TEXT, idioma TEXT);"
                     "INSERT INTO palabras_buenas (palabra, idioma) VALUES ('perro','es'),('gatos','es'),"
                     "('casas','es'),('plant','en'),('house','en'),('fiets','nl'),('huize','nl');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }();
    return path;
}

struct Session {
    std::string id, token;
};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    gameserver::Options options;
    options.database = ":memory:";
    options.words = words();
    options.botDelaySeconds = -1;
    options.hashIterations = 1;
    options.seed = 7;
    options.quiet = true;
    options.clock = [] { return std::int64_t{1700000000}; };
    options.log = [](const std::string&) {};
    gameserver::Server server(options);

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Session> sessions;
    std::string game;
    std::size_t start = 0;
    for (std::size_t n = 0; n < kMaxRequests && start <= text.size(); ++n) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string body = text.substr(start, end - start);
        start = end + 1;
        for (std::size_t s = 0; s < 2; ++s) {
            const std::string nr = std::to_string(s + 1);
            replaceAll(body, "$I" + nr, s < sessions.size() ? sessions[s].id : "0");
            replaceAll(body, "$T" + nr, s < sessions.size() ? sessions[s].token : "");
        }
        replaceAll(body, "$G", game);

        const std::string reply = server.handle(body);
        rapidjson::Document document;
        document.Parse(reply.data(), reply.size());
        FUZZ_EXPECT(!document.HasParseError() && document.IsObject());
        auto correcto = document.FindMember("correcto");
        FUZZ_EXPECT(correcto != document.MemberEnd() && correcto->value.IsString());
        const std::string verdict = correcto->value.GetString();
        FUZZ_EXPECT(verdict == "true" || verdict == "false");
        if (verdict == "false") {
            auto mensaje = document.FindMember("mensaje");
            FUZZ_EXPECT(mensaje != document.MemberEnd() && mensaje->value.IsString());
            FUZZ_EXPECT(std::string(mensaje->value.GetString()) != "error_servidor");
            continue;
        }
        auto member = [&](const char* name) -> const rapidjson::Value* {
            auto found = document.FindMember(name);
            return found == document.MemberEnd() ? nullptr : &found->value;
        };
        // A sign-in makes a session, or renews the one of its account.
        const rapidjson::Value* id = member("idUsuario");
        for (const char* name : {"token", "newToken"}) {
            const rapidjson::Value* token = member(name);
            if (!token || !token->IsString() || !id || !id->IsInt64()) continue;
            const std::string account = std::to_string(id->GetInt64());
            auto same =
                std::find_if(sessions.begin(), sessions.end(), [&](const Session& s) { return s.id == account; });
            if (same != sessions.end())
                same->token = token->GetString();
            else if (sessions.size() < 2)
                sessions.push_back(Session{account, token->GetString()});
        }
        const rapidjson::Value* gameId = member("idPartida");
        if (gameId && gameId->IsString()) game = gameId->GetString();
        if (gameId && gameId->IsInt64()) game = std::to_string(gameId->GetInt64());
    }
    return 0;
}
