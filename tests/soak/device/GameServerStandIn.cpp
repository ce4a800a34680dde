/*
 * Answers the app's recorded HTTP requests after a random number of calls, with JSON built from
 * the fields of each request. answer() walks the fake HTTP layer's list, keeps a countdown per
 * request index in due_, and passes the body to reply() when that runs out.
 */
#include "soak/device/GameServerStandIn.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>

#include "support/FakeHttp.h"

namespace soak {

const char* const GameServerStandIn::kWords[] = {"perro", "arena", "barco", "libro", "mundo", "plaza",
                                                 "campo", "fuego", "cielo", "tarde", "noche", "verde",
                                                 "playa", "silla", "queso", "leche", "carne"};
const int GameServerStandIn::kWordCount = static_cast<int>(sizeof kWords / sizeof kWords[0]);

std::string GameServerStandIn::wordFor(unsigned number) {
    // The remainder makes any number valid: with 17 words, 17 gives "perro" again and 18 "arena".
    return kWords[number % static_cast<unsigned>(kWordCount)];
}

void GameServerStandIn::answer() {
    auto& http = torvi_test::FakeHttp::current();
    const auto& requests = http.requests();
    for (int i = 0; i < static_cast<int>(requests.size()); ++i) {
        if (requests[static_cast<std::size_t>(i)].answered) continue;
        // emplace() leaves an existing countdown alone. A draw of 0 is answered in this same call,
        // a draw of 3 on the third call after it. The random number is drawn for waiting requests
        // too, so the generator advances on every pass over one.
        auto [it, fresh] = due_.emplace(i, static_cast<int>(random_() % 20));
        if (!fresh && --it->second > 0) continue;
        if (fresh && it->second > 0) continue;
        due_.erase(it);
        http.respond(i, 200, reply(requests[static_cast<std::size_t>(i)].body));
    }
}

std::string GameServerStandIn::reply(const std::string& body) {
    rapidjson::Document request;
    request.Parse(body.c_str(), body.size());
    // Reads a field as text whether it came as a string or an integer; an absent field, another
    // type or a body that is not an object gives "".
    auto text = [&](const char* name) -> std::string {
        if (!request.IsObject() || !request.HasMember(name)) return "";
        const auto& v = request[name];
        if (v.IsString()) return v.GetString();
        if (v.IsInt()) return std::to_string(v.GetInt());
        return "";
    };
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    writer.StartObject();
    writer.Key("correcto");
    writer.String("true");
    // The report of an abandoned game is only acknowledged.
    if (text("accion") == "dame_palabra" && text("abandono").empty() && text("abandonoAuto").empty()) {
        writer.Key("palabra");
        writer.String(wordFor(random_()).c_str());
        writer.Key("idioma");
        writer.String("es");
        if (!text("nombre").empty()) {
            // A new game: the reply names the opponent.
            writer.Key("idUsuario");
            // An absent idJugador2 becomes 0, since atoi() gives 0 for "".
            writer.Int(std::atoi(text("idJugador2").c_str()));
            writer.Key("nombre");
            writer.String(text("nombre").c_str());
            writer.Key("idFB");
            writer.String("");
            writer.Key("posComodin");
            writer.Int(2 + static_cast<int>(random_() % 3));
        }
    }
    writer.EndObject();
    return std::string(out.GetString(), out.GetSize());
}

}  // namespace soak
