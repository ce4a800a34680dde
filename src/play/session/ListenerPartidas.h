#pragma once

#include "play/session/Slot.h"

// The three matchmaking callbacks of one road (random game, invitation, rematch). The
// real-time listener holds at most one; each road installs a new one in place of the old.
struct ListenerPartidas {
    // The room is complete and the local player joined second; the name of player number 1.
    Slot<const char*> onGameStart;
    // No room was found, or a join failed.
    Slot<> onNoRandom;
    // A room creation finished, well or not: keep waiting.
    Slot<> onEsperando;
};
