/*
 * Draws the id first, then the position: 2 plus a remainder, so 7 gives 3.
 */
#include "play/session/SorteoPartidaLive.h"

#include "platform/engine/base/Random.h"

SorteoPartidaLive SorteoPartidaLive::sortear() {
    SorteoPartidaLive sorteo;
    sorteo.idPartida = engine::Random::next();
    sorteo.posComodin = 2 + engine::Random::next() % 3;
    return sorteo;
}
