#pragma once

#include "core/records/PartidaLive.h"

namespace fuzz {

// Reads every member of a real-time game record, as the boards read it.
inline void readGame(const PartidaLive& game) {
    game.getNombre();
    game.getPalabra();
    game.getIdioma();
    game.getMiTurno();
    game.getRonda();
    game.getIdPartida();
    game.getPosComodin();
}

}  // namespace fuzz
