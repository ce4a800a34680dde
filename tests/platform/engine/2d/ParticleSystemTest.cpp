/*
 * Runs particle emitters on the test's frame clock and checks how many particles they hold, when
 * they stop and leave the scene, and how their particles move, grow and fade. One builder makes an
 * emitter with random spread, so its tests compare ranges; the other has no spread, so its motion
 * can be computed. An emitter gets no time until it hangs in a running scene, so the tests boot a
 * scene, add the emitter, advance the clock and only then read the particles.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/2d/ParticleSystemQuad.h"
#include "platform/engine/scene/Scene.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"

using engine::Color4F;
using engine::ParticleSystemQuad;
using engine::Vec2;

namespace {

// The boards' flower: 700 particles, 175 a second, living 4 ± 1 s.
ParticleSystemQuad* flower() {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(700);
    p->setEmitterMode(ParticleSystemQuad::EmitterMode::GRAVITY);
    p->setGravity(Vec2(0, 0));
    p->setSpeed(80);
    p->setSpeedVar(10);
    p->setRadialAccel(-60);
    p->setTangentialAccel(15);
    p->setAngle(90);
    p->setAngleVar(360);
    p->setPosition(240, 400);
    p->setPosVar(Vec2::ZERO);
    p->setLife(4);
    p->setLifeVar(1);
    p->setStartSize(30);
    p->setStartSizeVar(10);
    // The size stays what it was at the start, 30 ± 10, which is why the rate test can demand 20
    // to 40 at whatever age a particle has.
    p->setEndSize(ParticleSystemQuad::START_SIZE_EQUAL_TO_END_SIZE);
    p->setEmissionRate(700 / 4.0f);
    p->setStartColor(Color4F(0.5f, 0.5f, 0.5f, 1));
    p->setStartColorVar(Color4F(0.5f, 0.5f, 0.5f, 0.5f));
    p->setEndColor(Color4F(0, 0, 0, 1));
    p->setBlendAdditive(true);
    return p;
}

// One particle a second, straight out along the x axis at 100 units a second, living 10 s.
ParticleSystemQuad* single(Vec2 gravity = Vec2::ZERO) {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(1);
    // The rate is high so that the first frame already emits, and the total of 1 keeps it to that
    // one particle.
    p->setEmissionRate(1000);
    p->setSpeed(100);
    p->setLife(10);
    p->setGravity(gravity);
    p->setStartColor(Color4F(1, 1, 1, 1));
    p->setEndColor(Color4F(1, 1, 1, 0));
    p->setStartSize(10);
    p->setEndSize(30);
    return p;
}

}  // namespace

TEST(ParticleSystem, EmitsAtItsRateUpToItsTotalOnTheFrameClock) {
    engine::Scene* scene = torvi_test::boot(engine::Scene::create());
    ParticleSystemQuad* p = flower();
    EXPECT_EQ(p->getDuration(), ParticleSystemQuad::DURATION_INFINITY);
    EXPECT_TRUE(p->isBlendAdditive());
    scene->addChild(p, 10);

    torvi_test::advance(1.0);
    EXPECT_NEAR(p->getParticleCount(), 175, 1);
    torvi_test::advance(1.9);  // no particle lives less than 3 s
    // Nothing has died yet, so the count is all that was emitted: 175 * 2.9 = 507.5.
    EXPECT_NEAR(p->getParticleCount(), 175 * 2.9, 2);
    torvi_test::advance(20);
    EXPECT_TRUE(p->isActive());  // endless
    EXPECT_LE(p->getParticleCount(), 700);
    EXPECT_GT(p->getParticleCount(), 600);
    for (const auto& particle : p->getParticles()) {
        EXPECT_GE(particle.size, 20);
        EXPECT_LE(particle.size, 40);
        // Alpha starts at 1 ± 0.5 and ends at 1, so no mix of the two goes below 0.5; the 1e-4
        // allows for float rounding.
        EXPECT_GE(particle.color.a, 0.5f - 1e-4f);
    }
}

TEST(ParticleSystem, StopsAfterItsDurationAndRemovesItselfOnceTheLastParticleExpires) {
    engine::Scene* scene = torvi_test::boot(engine::Scene::create());
    ParticleSystemQuad* p = flower();
    p->setDuration(0.5f);
    p->setLife(0.5f);
    p->setAutoRemoveOnFinish(true);
    // A weak reference shows whether the emitter is destroyed, not just detached, without keeping
    // it alive itself.
    engine::WeakRef<ParticleSystemQuad> watch(p);
    scene->addChild(p, 10);

    torvi_test::advance(0.45);
    EXPECT_TRUE(p->isActive());
    int emitted = p->getParticleCount();
    // About 79 emitted; lives of 0.5 ± 1 s are cut at 0, so a third of them never show.
    EXPECT_GT(emitted, 30);
    EXPECT_LT(emitted, 79);
    // The clock passes from 0.45 s to 0.55 s, over the duration of 0.5 s.
    torvi_test::advance(0.1);
    EXPECT_FALSE(p->isActive());
    int afterStop = p->getParticleCount();
    torvi_test::advance(0.2);
    EXPECT_LE(p->getParticleCount(), afterStop);  // nothing new; some have expired
    EXPECT_EQ(p->getParent(), scene);

    // Lives of 0.5 ± 1 s: all are gone 1.5 s after the last one left.
    torvi_test::advance(1.5);
    EXPECT_EQ(torvi_test::findOfType<ParticleSystemQuad>(), nullptr);
    EXPECT_TRUE(watch.expired());
}

TEST(ParticleSystem, ParticlesMoveTurnAndFadeOverTheirLife) {
    engine::Scene* scene = torvi_test::boot(engine::Scene::create());
    ParticleSystemQuad* straight = single();
    straight->setPosition(100, 100);
    ParticleSystemQuad* falling = single(Vec2(0, -100));
    falling->setPosition(100, 100);
    scene->addChild(straight);
    scene->addChild(falling);

    torvi_test::frames(1);  // emits, then moves one step
    torvi_test::advance(1.0);
    const auto& a = straight->getParticles().at(0);
    // Age comes from the particle's own remaining life, so the checks do not depend on the exact
    // frame count. At an age of 1 s, x is 100, alpha 0.9 and size 12.
    float lived = 10 - a.timeToLive;
    EXPECT_NEAR(a.position.x, 100 * lived, 0.01);
    EXPECT_NEAR(a.position.y, 0, 1e-4);
    EXPECT_NEAR(a.color.a, 1 - lived / 10, 1e-3);
    EXPECT_NEAR(a.size, 10 + 2 * lived, 1e-3);
    EXPECT_EQ(a.origin, Vec2(100, 100));

    const auto& b = falling->getParticles().at(0);
    EXPECT_NEAR(b.position.x, 100 * lived, 0.01);
    EXPECT_NEAR(b.position.y, -50 * lived * lived, 2.0);  // stepwise, within a frame's worth

    // Moving the emitter leaves the particle where it was emitted.
    straight->setPosition(300, 300);
    torvi_test::frames(1);
    EXPECT_EQ(straight->getParticles().at(0).origin, Vec2(100, 100));
    EXPECT_NEAR(straight->getParticles().at(0).worldPosition().y, 100, 1e-3);
}

TEST(ParticleSystem, EmitsOnlyWhileRunningAndLeavesTheGameRandomSequenceAlone) {
    ParticleSystemQuad* p = flower();
    // Without a parent the emitter needs a reference of the test's own to last through the frames;
    // the release below gives it back.
    p->retain();
    torvi_test::advance(1.0);
    EXPECT_EQ(p->getParticleCount(), 0);  // in no scene: no time passes for it

    std::srand(5);
    int expected = std::rand();
    std::srand(5);
    torvi_test::boot(engine::Scene::create())->addChild(p);
    torvi_test::advance(1.0);
    EXPECT_GT(p->getParticleCount(), 0);
    // The sequence was seeded again with 5 before emission, so the next value is still the first
    // one only if the emitter drew its random spread from elsewhere.
    EXPECT_EQ(std::rand(), expected);
    p->release();

    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(0), nullptr);
}
