#pragma once

// The two numbers the master of a real-time game draws for a new game, once each, from the
// process generator: the game id and the starred position. The master's own record and the
// record it sends to the other player are both filled from the same draw.
struct SorteoPartidaLive {
    int idPartida = 0;   // a non-negative number
    int posComodin = 2;  // 2, 3 or 4

    static SorteoPartidaLive sortear();
};
