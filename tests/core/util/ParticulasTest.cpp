/*
 * Checks the flower particle effect: the settings it is built with, its behaviour as a scene runs,
 * and the picture it loads. The fixture tests draw on a small picture written beforehand, so they
 * need no shipped asset. One reads the settings straight after creation; another puts the effect
 * into a scene and advances time to see that emission goes on. The last test uses no fixture and
 * looks for the shipped picture through the search folders.
 */
#include <gtest/gtest.h>

#include "core/util/Particulas.h"
#include "platform/engine/2d/Texture2D.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/scene/Scene.h"
#include "support/Frames.h"
#include "support/Pictures.h"
#include "support/SceneDriver.h"
#include "support/TestEnvironment.h"

namespace {

using engine::Color4F;

// An asset root holding a small "stars.png".
class FlowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // missing picture.
        ASSERT_TRUE(torvi_test::writeGreyPicture(torvi_test::writableFolder() + "/stars.png", 8, 8, 200));
        engine::FileUtils::getInstance().setAssetRoot(torvi_test::writableFolder());
    }
};

// EXPECT_FLOAT_EQ allows for rounding in each channel, and being non-fatal it lets one run report
// every channel that differs.
void expectColor(const Color4F& actual, const Color4F& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST_F(FlowerTest, CarriesItsSettings) {
    Particulas* flower = Particulas::createFlower();
    ASSERT_NE(flower, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::instance().contains(flower));

    EXPECT_EQ(flower->getTotalParticles(), 700);
    EXPECT_EQ(flower->getEmitterMode(), engine::ParticleSystemQuad::EmitterMode::GRAVITY);
    EXPECT_EQ(flower->getGravity(), engine::Vec2(0, 0));
    EXPECT_EQ(flower->getDuration(), engine::ParticleSystemQuad::DURATION_INFINITY);
    EXPECT_FLOAT_EQ(flower->getSpeed(), 80);
    EXPECT_FLOAT_EQ(flower->getSpeedVar(), 10);
    EXPECT_FLOAT_EQ(flower->getRadialAccel(), -60);
    EXPECT_FLOAT_EQ(flower->getRadialAccelVar(), 0);
    EXPECT_FLOAT_EQ(flower->getTangentialAccel(), 15);
    EXPECT_FLOAT_EQ(flower->getTangentialAccelVar(), 0);
    EXPECT_FLOAT_EQ(flower->getAngle(), 90);
    EXPECT_FLOAT_EQ(flower->getAngleVar(), 360);
    EXPECT_EQ(flower->getPosition(), engine::Vec2(240, 400));
    EXPECT_EQ(flower->getPosVar(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(flower->getLife(), 4);
    EXPECT_FLOAT_EQ(flower->getLifeVar(), 1);
    EXPECT_FLOAT_EQ(flower->getStartSize(), 30);
    EXPECT_FLOAT_EQ(flower->getStartSizeVar(), 10);
    EXPECT_EQ(flower->getEndSize(), engine::ParticleSystemQuad::START_SIZE_EQUAL_TO_END_SIZE);
    // The rate matches the total divided by the mean life: 700 / 4 = 175 particles a second.
    EXPECT_FLOAT_EQ(flower->getEmissionRate(), 175);
    expectColor(flower->getStartColor(), Color4F(0.5f, 0.5f, 0.5f, 1.0f));
    expectColor(flower->getStartColorVar(), Color4F(0.5f, 0.5f, 0.5f, 0.5f));
    expectColor(flower->getEndColor(), Color4F(0, 0, 0, 1.0f));
    expectColor(flower->getEndColorVar(), Color4F(0, 0, 0, 0));
    EXPECT_TRUE(flower->isBlendAdditive());

    ASSERT_NE(flower->getTexture(), nullptr);
    EXPECT_EQ(flower->getTexture(), engine::TextureCache::getInstance().getTextureForKey("stars.png"))
        << "the texture comes from the cache, shared";
}

TEST_F(FlowerTest, KeepsEmittingUntilItIsRemoved) {
    engine::Scene* scene = torvi_test::boot(engine::Scene::create());
    Particulas* flower = Particulas::createFlower();
    scene->addChild(flower);
    torvi_test::advance(2.0);
    const int afterTwoSeconds = flower->getParticleCount();
    // Life is 4 give or take 1, so no particle dies before 3 seconds; after 2 seconds all 2 * 175
    // = 350 are still alive.
    EXPECT_NEAR(afterTwoSeconds, 350, 10) << "175 a second";
    torvi_test::advance(30.0);
    EXPECT_TRUE(flower->isActive());
    // By now births and deaths balance near 175 * 4 = 700, which is also the cap, so only a range
    // is checked.
    EXPECT_GT(flower->getParticleCount(), 500);
    EXPECT_LE(flower->getParticleCount(), 700);
    EXPECT_EQ(flower->getParent(), scene);
    for (const auto& p : flower->getParticles()) {
        EXPECT_EQ(p.origin, engine::Vec2(240, 400));
        EXPECT_EQ(p.deltaSize, 0) << "each particle keeps its start size";
    }
}

TEST(Flower, TakesTheShippedStarsPicture) {
    // The picture is asked for by its bare name, so the folders to search must be set before the
    // effect is created.
    engine::FileUtils::getInstance().setSearchResolutionsOrder({"img", "img/letras", "img/letras_avatar", "fonts"});
    Particulas* flower = Particulas::createFlower();
    ASSERT_NE(flower, nullptr);
    ASSERT_NE(flower->getTexture(), nullptr);
    EXPECT_EQ(flower->getTexture()->getFileName(), "stars.png");
    EXPECT_GT(flower->getTexture()->getPixelsWide(), 0);
}

}  // namespace
