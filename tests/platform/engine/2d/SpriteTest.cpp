/*
 * Checks how sprites get their picture, size and texture from picture files, in-memory textures
 * and sprite sheets, and what is left when one of these is missing or broken. The fixture gives
 * the tests an asset folder; they write small pictures and sheet texts into it, load them by bare
 * name through the search order, and compare sizes, rectangles and log lines. Textures and sheet
 * frames sit in process-wide caches that the sprites share, so the fixture empties both around
 * each test. Files must be written before the load that needs them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/SpriteFrame.h"
#include "platform/engine/2d/SpriteFrameCache.h"
#include "platform/engine/2d/Texture2D.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/Image.h"
#include "support/LogCapture.h"

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::TextureCache;

namespace {

namespace fs = std::filesystem;

// An asset tree of its own in the test's writable folder, searched in "img" then at the root.
class SpriteTest : public ::testing::Test {
protected:
    // The caches are keyed by name and outlive a test, so a picture or frame left by an earlier
    // test could be served in place of the file written here.
    void SetUp() override {
        root_ = fs::path(engine::FileUtils::getInstance().getWritablePath()) / "assets";
        fs::create_directories(root_ / "img");
        engine::FileUtils::getInstance().setAssetRoot(root_.string());
        engine::FileUtils::getInstance().setSearchResolutionsOrder({"img"});
        TextureCache::getInstance().resetForTests();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().resetForTests();
    }

    // Writes a picture with every byte 200 to a path relative to the asset root, so callers put
    // "img/" in front themselves. An ASSERT that fails here leaves only this helper, and the
    // calling test runs on.
    void picture(const std::string& name, int width, int height) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 200);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(rgba, width, height));
        ASSERT_TRUE(image.saveToFile((root_ / name).string()));
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be loaded right after.
    void text(const std::string& name, const std::string& content) { std::ofstream(root_ / name) << content; }

    fs::path root_;
};

// Builds a format 2 sheet. The frames argument is a run of frame() entries joined together; the
// texture argument is a whole key and string pair, or empty to leave the picture's name out of the
// metadata.
std::string sheet(const std::string& frames, const std::string& texture) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>" + texture +
           "<key>size</key><string>{64,32}</string></dict></dict></plist>\n";
}

std::string frame(const std::string& name, const std::string& rect, bool rotated, const std::string& offset = "{0,0}",
                  const std::string& source = "") {
    // Without a source size the frame counts as untrimmed and its own size is cut out of the rect.
    // In "{{0,0},{20,30}}" the "},{" is found at 5, so 7 characters are taken from 7 on, giving
    // "{20,30}".
    std::string sourceSize =
        source.empty() ? rect.substr(rect.find("},{") + 2, rect.size() - rect.find("},{") - 3) : source;
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key><" + (rotated ? "true" : "false") +
           "/><key>sourceColorRect</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>" + sourceSize +
           "</string></dict>";
}

}  // namespace

TEST_F(SpriteTest, TakesItsSizeFromThePictureFile) {
    picture("img/bt_enviar.png", 88, 60);
    picture("img/fondo_tablero.jpg", 48, 80);
    picture("img/user.png", 100, 100);
    struct Case {
        const char* name;
        Size size;
    };
    for (Case c : {Case{"bt_enviar.png", {88, 60}}, Case{"fondo_tablero.jpg", {48, 80}},
                   Case{"user", {100, 100}} /* no extension: ".png" is tried */}) {
        Sprite* sprite = Sprite::create(c.name);
        ASSERT_FALSE(sprite->isEmpty()) << c.name;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.name;
        EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, c.size.width, c.size.height));
        EXPECT_EQ(sprite->getFileName(), c.name);
        EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    }
    // One texture per picture, shared by its sprites.
    EXPECT_EQ(Sprite::create("bt_enviar.png")->getTexture(), Sprite::create("bt_enviar.png")->getTexture());
}

TEST_F(SpriteTest, AMissingOrBrokenPictureGivesAnEmptySpriteAndALogLine) {
    text("img/broken.png", "<html>not a picture</html>");
    torvi_test::LogCapture log;
    // Three ways to fail: a file that is absent, one that exists but holds no picture, and a name
    // with no extension that matches nothing. In each case the caller still gets a sprite, not
    // null.
    for (const char* name : {"missing.png", "broken.png", "nothing"}) {
        Sprite* sprite = Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isEmpty());
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
        EXPECT_EQ(sprite->getFileName(), name);  // still found by its picture name
    }
    EXPECT_TRUE(log.contains("picture missing.png not found"));
    EXPECT_TRUE(log.contains("picture broken.png cannot be decoded"));
}

TEST_F(SpriteTest, ChangesItsPictureAndShowsAPartOfATexture) {
    picture("img/sonido_on.png", 40, 40);
    picture("img/avatar.jpg", 64, 50);
    Sprite* sprite = Sprite::create("sonido_on.png");
    sprite->setTexture("avatar.jpg");
    EXPECT_EQ(sprite->getFileName(), "avatar.jpg");
    EXPECT_EQ(sprite->getContentSize(), Size(64, 50));

    // A picture made in memory (a downloaded one), shown in part.
    engine::Image image;
    image.initWithRawData(std::vector<unsigned char>(30 * 20 * 4, 9), 30, 20);
    // The test owns the reference that comes with new. It gives it up only after the sprite has
    // taken the texture, so from then on the sprite alone keeps it alive.
    auto* texture = new engine::Texture2D;
    ASSERT_TRUE(texture->initWithImage(&image));
    sprite->setTexture(texture);
    // The part shown, not the whole 30 x 20 texture, sets the content size.
    sprite->setTextureRect(Rect(0, 0, 30, 10));
    texture->release();
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 30);  // the sprite holds it
    EXPECT_EQ(sprite->getContentSize(), Size(30, 10));
    // A texture that came from no file clears the name of the picture shown before.
    EXPECT_EQ(sprite->getFileName(), "");

    sprite->setTexture("gone.png");
    EXPECT_TRUE(sprite->isEmpty());
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
}

TEST_F(SpriteTest, TheCacheDropsUnusedTexturesOrAllOfThem) {
    picture("img/a.png", 2, 2);
    picture("img/b.png", 3, 3);
    auto& cache = TextureCache::getInstance();
    Sprite* shown = Sprite::create("a.png");
    // Retained so that the sprite, and through it the texture of a.png, is still in use when the
    // cache is cleaned; b.png has no sprite.
    shown->retain();
    cache.addImage("b.png");
    EXPECT_EQ(cache.getTextureCount(), 2u);

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_NE(cache.getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("b.png"), nullptr);

    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(shown->getTexture()->getPixelsWide(), 2);                     // the sprite keeps showing its picture
    // The old texture is still held by the shown sprite, so its address cannot be reused and the
    // differing pointers do prove a second load.
    EXPECT_NE(Sprite::create("a.png")->getTexture(), shown->getTexture());  // a fresh load
    EXPECT_EQ(cache.getRemoveAllCount(), 1);
    EXPECT_EQ(cache.getRemoveUnusedCount(), 1);
    shown->release();
}

TEST_F(SpriteTest, SheetFramesGiveTheirPlaceAndUntrimmedSize) {
    picture("img/letras_teclado.png", 64, 32);
    text("img/letras_teclado.plist",
         sheet(frame("letra_teclado_a.png", "{{0,0},{20,30}}", false) +
                   frame("letra_teclado_b.png", "{{20,0},{30,20}}", true, "{1,-2}", "{34,24}") +
                   frame("outside.png", "{{60,0},{20,20}}", false),
               "<key>textureFileName</key><string>letras_teclado.png</string>"));

    auto& frames = engine::SpriteFrameCache::getInstance();
    torvi_test::LogCapture log;
    ASSERT_TRUE(frames.addSpriteFramesWithFile("letras_teclado.plist"));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("letras_teclado.plist"));
    // The third frame would reach from x 60 to 80 in a picture 64 wide. It is left out and logged,
    // while the sheet still loads with the other two.
    EXPECT_EQ(frames.getSpriteFrameCount(), 2u);
    EXPECT_TRUE(log.contains("frame outside.png lies outside its picture"));

    Sprite* a = Sprite::createWithSpriteFrameName("letra_teclado_a.png");
    EXPECT_EQ(a->getContentSize(), Size(20, 30));
    EXPECT_EQ(a->getTextureRect(), Rect(0, 0, 20, 30));
    EXPECT_FALSE(a->isTextureRectRotated());
    EXPECT_EQ(a->getSpriteFrameName(), "letra_teclado_a.png");
    EXPECT_EQ(a->getTexture()->getPixelsWide(), 64);

    // Turned in the sheet (30 x 20 stored as 20 across, 30 down) and trimmed from 34 x 24.
    Sprite* b = Sprite::createWithSpriteFrame(frames.getSpriteFrameByName("letra_teclado_b.png"));
    EXPECT_TRUE(b->isTextureRectRotated());
    EXPECT_EQ(b->getContentSize(), Size(34, 24));
    // The rectangle keeps the upright 30 x 20 size; only the rotated flag tells that the sheet
    // holds it turned.
    EXPECT_EQ(b->getTextureRect(), Rect(20, 0, 30, 20));
    // The offset is counted between centres, the position from the untrimmed box's lower-left
    // corner: (34 - 30) / 2 + 1 = 3 across and (24 - 20) / 2 - 2 = 0 up.
    EXPECT_EQ(b->getOffsetPosition(), engine::Vec2(3, 0));

    EXPECT_EQ(frames.getSpriteFrameByName("letra_teclado_z.png"), nullptr);
    Sprite* none = Sprite::createWithSpriteFrameName("letra_teclado_z.png");
    EXPECT_TRUE(none->isEmpty());
    EXPECT_TRUE(log.contains("sprite frame letra_teclado_z.png not found"));
}

TEST_F(SpriteTest, ASheetWithoutItsPictureOrFramesIsRefused) {
    text("img/no_picture.plist", sheet(frame("x.png", "{{0,0},{2,2}}", false), ""));
    // Here "frames" is a string where a dictionary of frames is expected.
    text("img/no_frames.plist", "<plist version=\"1.0\"><dict><key>frames</key><string>x</string></dict></plist>");
    auto& frames = engine::SpriteFrameCache::getInstance();
    torvi_test::LogCapture log;
    EXPECT_FALSE(frames.addSpriteFramesWithFile("no_picture.plist"));  // looks for no_picture.png
    EXPECT_FALSE(frames.addSpriteFramesWithFile("no_frames.plist"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("missing.plist"));
    EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
    EXPECT_TRUE(log.contains("sprite sheet missing.plist not found"));

    // With the picture of the sheet's own name in place, the sheet loads.
    picture("img/no_picture.png", 4, 4);
    // The earlier refusal is not remembered: the same sheet name loads as soon as its picture
    // exists.
    EXPECT_TRUE(frames.addSpriteFramesWithFile("no_picture.plist"));
    EXPECT_NE(frames.getSpriteFrameByName("x.png"), nullptr);
}
