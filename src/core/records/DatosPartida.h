#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Value.h"

// The record of one turn-based game as the game server describes it. Made by the parser from
// one game object; reference counted, the parser's result belongs to its caller. The lists hold
// texts.
class DatosPartida : public engine::Ref {
public:
    DatosPartida();
    ~DatosPartida() override;

    // Reads one game object into a new record (one reference, the caller's). Every key has its
    // default, so any object gives a complete record; a value that is no object reads as {}.
    static DatosPartida* leer(const rapidjson::Value& partida);

    std::string idPartida;
    int estado = 0;
    int ganador = -1;
    int tuturno = 0;
    int ronda = 0;
    int idContrincante = 0;
    std::string nombreContrincante;
    int chat = 0;
    std::string fecha;
    int dias = 0;
    int horas = 0;
    int minutos = 0;
    // 2: the opponent offers the game and the player may accept it; -1: not pending.
    int tipoPendiente = -1;
    std::int64_t fechaUltimoChat = 0;
    std::string fbContrincante;
    int hayRoboPuntos = 0;
    std::string ordenPublicidad;
    // Set by the finished-games list: leaving the game screen goes back to that list.
    bool volverTerminadas = false;
    int tipo = 1;
    engine::ValueVector puntosPartida1;
    engine::ValueVector puntosPartida2;
    engine::ValueVector palabrasPartida;
    // "1"/"0" for the second to fifth letters: already scored as green in this round.
    engine::ValueVector puntosVerde;
    std::string puntosNaranja;
    // Positions uncovered by the green joker, as decimal texts.
    engine::ValueVector verdesComodin;
    // Five characters, "-" where the orange joker shows nothing.
    std::string mediaPalNaranja;
    int comodinDescubierto = 0;
    int posComodin = 0;
    int numComodin0 = 0;
    int numComodin1 = 0;
    int numComodin2 = 0;
    int numComodin3 = 0;
    std::string palabra;
    engine::ValueVector palabrasPuestas;
    std::string palabraResuelta;
    std::string palabraAntigua;
    std::string idioma;
    int intentos = 0;
};
