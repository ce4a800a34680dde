// A games-list reply of 500 games with every member the game record reads (about 400 KB), read
// the way a list callback reads it, beside RapidJSON's own parse of the same text.
#include <rapidjson/document.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/net/RespuestaServidor.h"
#include "core/records/DatosPartida.h"
#include "core/records/Partidas.h"
#include "harness/Harness.h"
#include "platform/engine/network/HttpClient.h"

namespace {

// The text goes between the quotes as it is, with nothing escaped, so callers pass only texts
// without quotes or backslashes.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// One game as the server writes it: numbers as integers and, for some, as numeric texts.
std::string game(int i) {
    // Takes an int, so values beyond its range must go through std::to_string directly, as
    // fechaUltimoChat does below with a number of 13 digits.
    auto n = [](int v) { return std::to_string(v); };
    const char* words[] = {"perro", "gatos", "casas", "mesas", "libro", "plaza", "campo", "verde"};
    // Walks the eight words in a ring starting at the game's index, so neighbouring games carry
    // different words: for game 6, word(0) is "campo", word(1) "verde" and word(2) wraps round to
    // "perro".
    auto word = [&](int k) { return quoted(words[(i + k) % 8]); };
    std::string g = "{";
    g += "\"idPartida\":" + quoted("p" + n(100000 + i)) + ",";
    // Every third game sends the number as text, so both forms are read in one list: game 3 gives
    // "3" in quotes, game 4 a bare 4.
    g += "\"estado\":" + (i % 3 == 0 ? quoted(n(i % 5)) : n(i % 5)) + ",";
    // 4321 is the idUsuario that reply() writes at its head, so every seventh game names that user
    // here.
    g += "\"ganador\":" + n(i % 7 == 0 ? 4321 : -1) + ",";
    g += "\"tuturno\":" + n(i % 2) + ",";
    g += "\"ronda\":" + n(1 + i % 4) + ",";
    g += "\"intentos\":" + n(i % 20) + ",";
    g += "\"idContrincante\":" + quoted(n(5000 + i)) + ",";
    g += "\"jugador2\":" + quoted(n(5000 + i)) + ",";
    g += "\"nombreContrincante\":" + quoted("Jugador de prueba " + n(i)) + ",";
    g += "\"fecha\":\"2024-05-12 18:23:45\",";
    g += "\"dias\":" + n(i % 9) + ",\"horas\":" + n(i % 24) + ",\"minutos\":" + n(i % 60) + ",";
    g += "\"tipoPendiente\":" + n(i % 4 == 0 ? 2 : -1) + ",";
    g += "\"fechaUltimoChat\":" + std::to_string(1715530000000LL + i) + ",";
    g += "\"chat\":" + n(i % 2) + ",";
    g += "\"fbContrincante\":" + quoted(n(100000000 + i * 37)) + ",";
    g += "\"puntosPartida1\":[" + n(150 * (i % 3)) + ",300,0,0],";
    g += "\"puntosPartida2\":[\"100\",\"250\",\"0\",\"0\"],";
    g += "\"palabrasPartida\":[" + word(0) + "," + word(1) + "," + word(2) + "," + word(3) + "],";
    g += "\"palabra\":" + word(4) + ",";
    g += "\"idioma\":\"es\",";
    g += "\"palabrasPuestas\":[" + word(5) + "," + word(6) + "," + word(7) + "],";
    g += "\"palabraResuelta\":" + word(1) + ",";
    g += "\"palabraAntigua\":" + word(2) + ",";
    g += "\"puntosVerde\":[\"1\",\"0\",\"0\",\"1\"],";
    g += "\"puntosNaranja\":\"ae\",";
    g += "\"posComodin\":" + n(1 + i % 4) + ",";
    g += "\"comodinDescubierto\":" + n(i % 2) + ",";
    g += "\"numComodin0\":" + n(i % 3) + ",\"numComodin1\":" + n(i % 2) + ",\"numComodin2\":1,\"numComodin3\":0,";
    // The comparison becomes an int on its way into n, so the member is written as 1 or 0, not as
    // true or false.
    g += "\"hayRoboPuntos\":" + n(i % 5 == 0) + ",";
    g += "\"mediaPalNaranja\":\"--a--\",";
    g += "\"verdesComodin\":[\"1\",\"3\"],";
    g += "\"tipo\":" + n(1 + i % 2) + ",";
    // The last member has no comma after it; the return adds the closing brace.
    g += "\"ordenPublicidad\":\"admob,facebook,applovin,unity\"";
    return g + "}";
}

// 500 games over the four lists, with the other members of a list reply.
const std::string& reply() {
    // Built on the first call and shared from then on, so later calls cost no text building.
    static const std::string text = [] {
        const char* lists[] = {"listaJugadasMias", "listaJugadasOtro", "listaJugadasPendientes",
                               "listaJugadasTerminadas"};
        const int sizes[] = {200, 150, 50, 100};
        std::string r = "{\"correcto\":\"true\",\"mensaje\":\"\",\"idUsuario\":4321,";
        // Runs on across the four lists and is not reset, so the 500 games get distinct ids,
        // p100000 to p100499.
        int i = 0;
        for (int l = 0; l < 4; ++l) {
            r += quoted(lists[l]) + ":[";
            for (int k = 0; k < sizes[l]; ++k, ++i) r += (k ? "," : "") + game(i);
            // The comma is right even after the fourth list, because tiempoReal follows it.
            r += "],";
        }
        return r + "\"tiempoReal\":1,\"actualAnd\":0,\"otrosJuegos\":[]}";
    }();
    return text;
}

// What a list callback does with the parsed reply: a record for every game of every list.
void readGames(const Partidas& partidas) {
    // The pointer to member lets one loop serve the four lists, each with its own count and
    // getter.
    auto read = [&](int count, const rapidjson::Value& (Partidas::*element)(int) const) {
        for (int i = 0; i < count; ++i) {
            DatosPartida* d = partidas.getDatosListas((partidas.*element)(i));
            bench::keep(d->idPartida);
            // Released before the next record is made, so a round never holds 500 of them through
            // this loop, and the release is part of the time measured.
            d->release();
        }
    };
    read(partidas.countListaJugadasMias(), &Partidas::getJugadaMias);
    read(partidas.countListaJugadasOtro(), &Partidas::getJugadaOtro);
    read(partidas.countListaJugadasPendientes(), &Partidas::getJugadaPendientes);
    read(partidas.countListaJugadasTerminadas(), &Partidas::getJugadaTerminadas);
}

engine::network::HttpResponse& response() {
    // The response is built with a pointer to this request, so the request is static too and
    // declared first: it is then destroyed after the response.
    static engine::network::HttpRequest request;
    static engine::network::HttpResponse answer = [] {
        engine::network::TransferResult result;
        result.completed = true;
        result.status = 200;
        result.body.assign(reply().begin(), reply().end());
        return engine::network::HttpResponse(&request, std::move(result));
    }();
    return answer;
}

void floorParse() {
    rapidjson::Document d;
    // Parse leaves the shared text untouched, so each round can read it again without a copy.
    d.Parse(reply().c_str());
    bench::keep(d.IsObject());
}

// RapidJSON's parse in place, of a copy (the text must stay, as the record keeps it): the
// stricter floor of a reader that parses in place, as the records do.
void floorParseInPlace() {
    // A new copy each round, because ParseInsitu writes the decoded strings over its input. The
    // extra byte carries the terminating zero at which the parser stops. The copy is declared
    // before the document, whose strings point into it, and so outlives it.
    std::unique_ptr<char[]> copy(new char[reply().size() + 1]);
    std::memcpy(copy.get(), reply().c_str(), reply().size() + 1);
    rapidjson::Document d;
    d.ParseInsitu(copy.get());
    bench::keep(d.IsObject());
}

const bench::Registrar registrar([] {
    // Adding 512 rounds to the nearest KB instead of down: 400000 bytes would show as 391, not
    // 390. The call also builds the text before any case here is added, which keeps that work out
    // of the first round.
    const std::string size = " (" + std::to_string((reply().size() + 512) / 1024) + " KB)";

    bench::Case records;
    records.name = "reply: 500 games into records" + size;
    records.ours = [] {
        // A new object each round, so no round starts with the lists of the one before.
        Partidas partidas;
        partidas.deserialize(reply().c_str());
        readGames(partidas);
    };
    records.floor = floorParse;
    records.goal = 1.3;
    bench::add(records);

    // Copied from the first case to time the same work; only the name, the floor and the goal
    // change. The goal is set to 0 because the copy would otherwise keep 1.3.
    bench::Case inPlace = records;
    inPlace.name = "reply: 500 games into records, beside RapidJSON's parse in place of a copy" + size;
    inPlace.floor = floorParseInPlace;
    inPlace.goal = 0;
    bench::add(inPlace);

    bench::Case check;
    check.name = "reply: 500 games through the reply check, its log line and the records" + size;
    check.ours = [] {
        Partidas partidas;
        // The records are read only if recibirDatos returns true. They are read by the same
        // readGames as in the first case, and the floor is the same too, so the two ratios can be
        // compared directly.
        if (RespuestaServidor::recibirDatos(&response(), &partidas, true)) readGames(partidas);
    };
    check.floor = floorParse;
    check.goal = 1.6;
    bench::add(check);
});

}  // namespace
