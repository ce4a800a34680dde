/*
 * Builds one endlessly emitting particle system: a new object is initialised, handed to the
 * autorelease pool, then given its motion, place, life, colours and texture.
 */
#include "core/util/Particulas.h"

#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/scene/Director.h"

Particulas* Particulas::createFlower() {
    constexpr int kParticulas = 700;
    auto* flor = new Particulas();
    // A failed init is deleted by hand because the object is not in the autorelease pool yet.
    if (!flor->initWithTotalParticles(kParticulas)) {
        delete flor;
        return nullptr;
    }
    flor->autorelease();

    flor->setEmitterMode(EmitterMode::GRAVITY);
    flor->setGravity(engine::Vec2(0, 0));
    flor->setDuration(DURATION_INFINITY);

    flor->setSpeed(80);
    flor->setSpeedVar(10);
    // The negative radial pull draws particles back towards the centre while the tangential one
    // bends their path.
    flor->setRadialAccel(-60);
    flor->setRadialAccelVar(0);
    flor->setTangentialAccel(15);
    flor->setTangentialAccelVar(0);
    flor->setAngle(90);
    flor->setAngleVar(360);

    const engine::Size ventana = engine::Director::getInstance().getWinSize();
    flor->setPosition(ventana.width / 2, ventana.height / 2);
    flor->setPosVar(engine::Vec2(0, 0));

    // Set before the emission rate, which divides by it: 700 particles / 4 s = 175 per second.
    flor->setLife(4);
    flor->setLifeVar(1);
    flor->setStartSize(30);
    flor->setStartSizeVar(10);
    flor->setEndSize(START_SIZE_EQUAL_TO_END_SIZE);
    // Every particle alive at once: the whole stock is renewed over one mean life.
    flor->setEmissionRate(static_cast<float>(flor->getTotalParticles()) / flor->getLife());

    flor->setStartColor(engine::Color4F(0.5f, 0.5f, 0.5f, 1.0f));
    flor->setStartColorVar(engine::Color4F(0.5f, 0.5f, 0.5f, 0.5f));
    // Black adds nothing under additive blending, so particles fade out as they near this colour.
    flor->setEndColor(engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    flor->setEndColorVar(engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f));

    flor->setTexture(engine::TextureCache::getInstance().addImage("stars.png"));
    flor->setBlendAdditive(true);
    return flor;
}
