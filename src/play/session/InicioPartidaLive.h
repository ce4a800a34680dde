#pragma once

#include <string>

class LoadBalancingListener;
class PartidaLive;
struct SorteoPartidaLive;

// The two records a real-time game starts with. The player who created the room (the master)
// turns the reply of its word request into its own game record and into the record it sends the
// other player with the start event (event 2); the other player reads its record from that
// event. Both sides end with the same word, starred position, game id and language: the reply's
// own values when it carries usable ones, else the ones the master drew or has stored.
class InicioPartidaLive {
public:
    InicioPartidaLive() = delete;

    // Five letters a to z: the only words a game is played with.
    static bool esPalabraDeJuego(const std::string& palabra);
    // "es", "en" or "nl".
    static bool esIdiomaDeJuego(const std::string& idioma);
    // The language of a game: the given one when it is a game language, else the stored
    // language of new games, else "es".
    static std::string idiomaDeJuego(const std::string& idioma);

    // The master's side. `respuesta` is the accepted reply of its word request. When the reply's
    // word is no game word nothing is sent and the answer is false. Otherwise the record for the
    // other player (the stored own id, name and social id, the word, the language and the
    // starred position; its lists empty; "version" but neither "deviceID" nor "token") goes out
    // with event 2 and the game id, and `respuesta` becomes the master's own record: "miTurno"
    // 1, "ronda" 1, and "idioma", "posComodin" and "idPartida" holding the shared values.
    static bool empezarComoMaster(PartidaLive& respuesta, LoadBalancingListener& listener);
    // The same with a given draw (the game id and starred position used when the reply has none).
    static bool empezarComoMaster(PartidaLive& respuesta, LoadBalancingListener& listener,
                                  const SorteoPartidaLive& sorteo);

    // The other player's side: a new record (the caller owns it) from the text and the game id
    // of event 2, or null when they are no start: a text that is no JSON object, a word that is
    // no game word, a starred position outside 2 to 4, a negative game id. The text is read
    // without taking any session token from it, and only the other player's identity
    // ("idUsuario", "nombre", "idFB"), the word, the language and the starred position are
    // kept; the lists start empty; "miTurno" 0, "ronda" 1 and "idPartida" the game id.
    static PartidaLive* leerInicio(const char* json, int idPartida);

    // A game against the bot, started by the player alone: `respuesta`, the accepted reply of
    // the word request for the bot, becomes the player's record with "miTurno" 1, "ronda" 1, no
    // social id, and the stored language of new games unless the reply carries a language.
    static void empezarContraBot(PartidaLive& respuesta);
};
