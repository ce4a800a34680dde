#include <gtest/gtest.h>

#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/SpriteFrameCache.h"
#include "platform/engine/io/FileUtils.h"
#include "support/LogCapture.h"

// The app's own pictures and sheets, as the build makes them, load as the screens use them.
TEST(AppAssets, SheetsAndPicturesOfTheBuildLoad) {
    auto& files = engine::FileUtils::getInstance();
    files.setSearchResolutionsOrder({"img", "img/letras", "img/letras_avatar", "fonts"});
    if (!files.isFileExist("letras_teclado.plist")) GTEST_SKIP() << "the build made no assets";
    torvi_test::LogCapture log;
    auto& frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("letras_teclado.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("botones_tablero.plist"));
    engine::Sprite* letter = engine::Sprite::createWithSpriteFrameName("letra_teclado_a.png");
    EXPECT_FALSE(letter->isEmpty());
    EXPECT_GT(letter->getContentSize().width, 0);
    engine::Sprite* splash = engine::Sprite::create("splash.jpg");
    EXPECT_FALSE(splash->isEmpty());
    EXPECT_EQ(log.joined(), "");  // no frame left out, no picture missing
}
