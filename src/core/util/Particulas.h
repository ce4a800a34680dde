#pragma once

#include "platform/engine/2d/ParticleSystemQuad.h"

// The particle effects of the boards.
class Particulas : public engine::ParticleSystemQuad {
public:
    // The star burst shown over a board: 700 "stars.png" particles circling out of the centre of
    // the window with additive blending, for as long as it stays in the scene (it never stops by
    // itself). Autoreleased; null when the particle system cannot be made.
    static Particulas* createFlower();
};
