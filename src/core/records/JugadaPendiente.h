#pragma once

#include <string>

#include "platform/engine/base/Ref.h"

class DatosPartida;

// The move of a turn-based game kept on the device until the game server has it: one property
// list per game in the writable folder, "<idPartida>.plist", whose only entry "datos" holds
// the "toma_jugada" request text. The text is kept without "deviceID" and "token": the
// current ones are applied each time it is posted (HacerPeticion::peticionGuardada).
//
// A game id names a file only when it is 1 to 64 characters of [0-9A-Za-z_-]; any other id
// has no file: it reads as no pending move, and saving and deleting do nothing.
class JugadaPendiente : public engine::Ref {
public:
    // Reads the game's file, if there is one.
    explicit JugadaPendiente(const std::string& idPartida);
    ~JugadaPendiente() override;

    // A move is saved: datos is not empty.
    bool hayJugada = false;
    // The saved request text; "" when there is none.
    std::string datos;

    // Builds the turn's move request from the game record and the turn's state and saves it,
    // replacing any earlier one. comodinDescubierto is written 0 for a solved word.
    static void guardarDatos(const DatosPartida* partida, bool acertada, bool verde1, bool verde2, bool verde3,
                             bool verde4, const std::string& puntosNaranja, bool hayRoboPuntos, bool comodinDescubierto,
                             int puntos);
    // Saves the move of a solved word. The board keeps it until the server accepts the move,
    // so that a solved turn survives a failed send.
    static void guardarResuelta(const DatosPartida* partida, bool hayRoboPuntos, int puntos);
    // Deletes the game's saved move; no file is no error.
    static void eliminarDatos(const std::string& idPartida);

    // The move request text that guardarDatos saves, without "deviceID" and "token". The board
    // sends this same text as its move.
    static std::string textoJugada(const DatosPartida& partida, bool acertada, bool verde1, bool verde2, bool verde3,
                                   bool verde4, const std::string& puntosNaranja, bool hayRoboPuntos,
                                   bool comodinDescubierto, int puntos);

    // Whether the id may name a file, and the file it names ("" when it may not).
    static bool idValido(const std::string& idPartida);
    static std::string rutaFichero(const std::string& idPartida);
};
