/*
 * Drives ImagenFB sprites through crear and cargar against a faked HTTP layer. A sprite starts
 * hidden at the size of its placeholder; cargar either shows a cached picture at once or sends a
 * request, which the test answers itself before running at least one frame and looking at the
 * result. The cache is the set of ".jpg" files in the writable folder, shared by the sprites of a
 * test, so the order of loads decides which of them fetch. The last two tests need no fixture:
 * they check the shipped placeholders and the rule for social ids.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/util/ImagenFB.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/Image.h"
#include "platform/engine/scene/Scene.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/SceneDriver.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriver.h"

namespace {

namespace fs = std::filesystem;
using engine::Size;
using engine::Vec2;

// The path part "12345" names the cache file, so a load of this address with an empty variant uses
// "12345.jpg".
const std::string kProfileUrl = "https://graph.example/12345/picture?type=square&width=100&height=100";

std::string readFile(const std::string& path) {
    return engine::FileUtils::getInstance().getDataFromFile(path);
}

// A picture of the given size encoded as the name says, read back as bytes.
std::string encoded(int width, int height, const std::string& name) {
    engine::Image image;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4));
    // The cast wraps at 256, which gives a varied pattern instead of one flat colour; the first
    // pixel is 0, 7, 14, 21.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 7);
    EXPECT_TRUE(image.initWithRawData(rgba, width, height));
    const std::string path = torvi_test::writableFolder() + "/" + name;
    EXPECT_TRUE(image.saveToFile(path));
    std::string bytes = readFile(path);
    // The file was written to the folder that holds the cache, so a ".jpg" left behind would be
    // counted by cachedFiles.
    fs::remove(path);
    return bytes;
}

// The ".jpg" files in the writable folder (the picture cache), by name.
std::set<std::string> cachedFiles() {
    std::set<std::string> names;
    // The iterator does not descend into subfolders, so the placeholder in "assets/user.jpg" is
    // not taken for a cached picture.
    for (const auto& entry : fs::directory_iterator(torvi_test::writableFolder())) {
        if (entry.is_regular_file() && entry.path().extension() == ".jpg") names.insert(entry.path().filename());
    }
    return names;
}

// Placeholders "user.jpg" (10 x 10) and "fondo_avatar_fb_listado.png" (12 x 12) in an asset
// folder of their own, apart from the writable folder that holds the cache; a running scene.
class ImagenFBTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string assets = torvi_test::writableFolder() + "/assets";
        fs::create_directories(assets);
        auto& files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files.writeDataToFile(encoded(10, 10, "p.jpg"), assets + "/user.jpg"));
        ASSERT_TRUE(files.writeDataToFile(encoded(12, 12, "p.png"), assets + "/fondo_avatar_fb_listado.png"));
        files.setAssetRoot(assets);
        scene = torvi_test::boot(engine::Scene::create());
        // 50 x 40 differs from both placeholders, so the content size alone tells whether a sprite
        // shows the download or is still at its placeholder.
        picture = encoded(50, 40, "pic.png");
    }

    // Adding the sprite to the running scene keeps it alive over the frames a test runs; crear
    // returns it autoreleased, so by itself it would not outlast them.
    ImagenFB* added(const std::string& placeholder = "user.jpg") {
        ImagenFB* sprite = ImagenFB::crear(placeholder);
        scene->addChild(sprite);
        return sprite;
    }

    std::string cachePath(const std::string& name) const {
        // The name is appended directly, which relies on the writable path ending in a separator.
        return engine::FileUtils::getInstance().getWritablePath() + name;
    }

    engine::Scene* scene = nullptr;
    std::string picture;
};

TEST_F(ImagenFBTest, StartsHiddenWithThePlaceholderSize) {
    ImagenFB* sprite = ImagenFB::crear("user.jpg");
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(sprite->getDesplazar());
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    // The sprite is in the autorelease pool, so the caller owns no reference and must add or
    // retain the sprite to keep it.
    EXPECT_TRUE(engine::AutoreleasePool::instance().contains(sprite));

    // Named without its extension, the placeholder is found with ".png".
    ImagenFB* listed = ImagenFB::crear("fondo_avatar_fb_listado");
    EXPECT_FALSE(listed->isEmpty());
    EXPECT_EQ(listed->getContentSize(), Size(12, 12));
}

TEST_F(ImagenFBTest, AMissingPlaceholderGivesAHiddenEmptySpriteAndALogLine) {
    torvi_test::LogCapture log;
    ImagenFB* sprite = ImagenFB::crear("fondo_avatar_fb_partida");
    // A missing placeholder is no reason for a null result: callers get a usable sprite with
    // nothing in it, and the log names the picture.
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isEmpty());
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(log.contains("fondo_avatar_fb_partida")) << log.joined();
}

TEST_F(ImagenFBTest, AProfilePictureIsFetchedCachedAndShownThenShownFromTheCache) {
    torvi_test::LogCapture log;
    ImagenFB* first = added();
    first->cargar(kProfileUrl, true, "");

    auto& http = torvi_test::FakeHttp::current();
    // The request goes out within cargar itself; no frame has run yet.
    ASSERT_EQ(http.requests().size(), 1u);
    const auto& request = http.last();
    EXPECT_EQ(request.url, kProfileUrl);
    EXPECT_EQ(request.type, engine::network::HttpRequest::Type::GET);
    EXPECT_EQ(request.connectTimeout, 10);
    EXPECT_EQ(request.readTimeout, 15);
    EXPECT_TRUE(request.immediate) << "pictures do not queue behind the game server";
    EXPECT_EQ(first->getRutaCache(), cachePath("12345.jpg"));
    EXPECT_TRUE(log.contains("nombre imagen = " + cachePath("12345.jpg")));
    // Still hidden while the request is pending, so the placeholder does not show in the meantime.
    EXPECT_FALSE(first->isVisible());

    http.respond(200, picture);
    torvi_test::frames(1);
    EXPECT_TRUE(log.contains("guarda imagen = " + cachePath("12345.jpg")));
    EXPECT_EQ(cachedFiles(), std::set<std::string>{"12345.jpg"});
    // The reply carried a PNG while the cache name ends in ".jpg". Reading the file back shows
    // that the picture was encoded again at its own size, not just saved under another name.
    engine::Image written;
    ASSERT_TRUE(written.initWithImageFile(cachePath("12345.jpg")));
    EXPECT_EQ(written.getWidth(), 50);
    EXPECT_EQ(written.getHeight(), 40);
    const std::string bytes = readFile(cachePath("12345.jpg"));
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF") << "written as JPEG";
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getContentSize(), Size(50, 40));
    EXPECT_EQ(first->getPosition(), Vec2(0, 0)) << "no shift asked for";
    EXPECT_TRUE(torvi_test::showsPicture(first, "12345.jpg"));

    log.clear();
    ImagenFB* second = added();
    second->cargar(kProfileUrl, true, "");
    // The count stays at 1 because the first sprite has already filled the cache for this address.
    EXPECT_EQ(http.requests().size(), 1u) << "no transfer for a cached picture";
    EXPECT_TRUE(log.contains("carga cache"));
    EXPECT_TRUE(second->isVisible()) << "at once, before any frame";
    EXPECT_EQ(second->getContentSize(), Size(50, 40));
}

TEST_F(ImagenFBTest, AFailedFetchLeavesTheSpriteHiddenAndWritesNothing) {
    struct Case {
        const char* what;
        long status;  // 0: the transfer fails
        std::string body;
        const char* logged;
    };
    // The first row pairs a valid picture with status 404, so the status alone must reject it. The
    // last three have status 200 and bodies that do not decode, the final one being a real picture
    // cut to a third of its bytes.
    const Case cases[] = {
        {"not found", 404, picture, "Error al cargar imagen FB 404"},
        {"server error", 500, "", "Error al cargar imagen FB 500"},
        {"no transfer", 0, "", "Error al cargar imagen FB 0"},
        {"text body", 200, "<html>no picture here</html>", "imagen FB no valida"},
        {"empty body", 200, "", "imagen FB no valida"},
        {"cut picture", 200, picture.substr(0, picture.size() / 3), "imagen FB no valida"},
    };
    auto& http = torvi_test::FakeHttp::current();
    for (const auto& c : cases) {
        torvi_test::LogCapture log;
        ImagenFB* sprite = added();
        // With the shift turned on, a failure that was handled like an arrival would also move the
        // sprite, and the position check below would show it.
        sprite->setDesplazar(true);
        sprite->cargar(kProfileUrl, true, "");
        if (c.status == 0) {
            http.fail();
        } else {
            http.respond(c.status, c.body);
        }
        torvi_test::frames(1);
        EXPECT_FALSE(sprite->isVisible()) << c.what;
        EXPECT_EQ(sprite->getContentSize(), Size(10, 10)) << c.what;
        EXPECT_EQ(sprite->getPosition(), Vec2(0, 0)) << c.what;
        // The rows depend on this too: they share one address, so a file left by one row would let
        // the next load from the cache and send no request to answer.
        EXPECT_TRUE(cachedFiles().empty()) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << ": " << log.joined();
        EXPECT_FALSE(log.contains("guarda imagen")) << c.what;
    }
}

TEST_F(ImagenFBTest, TheShiftMovesTheSpriteOnlyWhenADownloadArrives) {
    ImagenFB* fetched = added();
    fetched->setPosition(100, 200);
    fetched->setDesplazar(true);
    fetched->cargar(kProfileUrl, true, "");
    torvi_test::FakeHttp::current().respond(200, picture);
    torvi_test::frames(1);
    // Both axes move by 25, from (100, 200) to (125, 225), although the picture is 50 x 40, so the
    // shift is not half of each side.
    EXPECT_EQ(fetched->getPosition(), Vec2(125, 225));

    // This sprite finds the file that the first one has just cached. It has the same start
    // position and the same shift setting, so the source of the picture is the only difference.
    ImagenFB* cached = added();
    cached->setPosition(100, 200);
    cached->setDesplazar(true);
    cached->cargar(kProfileUrl, true, "");
    EXPECT_TRUE(cached->isVisible());
    EXPECT_EQ(cached->getPosition(), Vec2(100, 200));
}

TEST_F(ImagenFBTest, WithAVariantTheFileNameOfTheAddressNamesTheCache) {
    ImagenFB* icon = added();
    icon->cargar("http://h/img/icon.png", true, "http://h/img/icon.png");
    torvi_test::FakeHttp::current().respond(200, picture);
    torvi_test::frames(1);
    // The name keeps its own extension and gets ".jpg" added, because the cached copy is a JPEG
    // whatever the address says.
    EXPECT_EQ(icon->getRutaCache(), cachePath("icon.png.jpg"));
    EXPECT_EQ(cachedFiles(), std::set<std::string>{"icon.png.jpg"});
    EXPECT_TRUE(icon->isVisible());
}

TEST_F(ImagenFBTest, WithoutTheCacheThePictureIsFetchedAndWrittenAgain) {
    auto& files = engine::FileUtils::getInstance();
    // The old file is a valid 7 x 7 picture, so a load that read the cache would succeed and show
    // it. Passing false skips the reading but not the writing.
    ASSERT_TRUE(files.writeDataToFile(encoded(7, 7, "old.jpg"), cachePath("12345.jpg")));
    ImagenFB* sprite = added();
    sprite->cargar(kProfileUrl, false, "");
    EXPECT_FALSE(sprite->isVisible());
    auto& http = torvi_test::FakeHttp::current();
    ASSERT_EQ(http.requests().size(), 1u);
    http.respond(200, picture);
    torvi_test::frames(1);
    engine::Image written;
    ASSERT_TRUE(written.initWithImageFile(cachePath("12345.jpg")));
    EXPECT_EQ(written.getWidth(), 50) << "the older file is replaced";
    EXPECT_EQ(sprite->getContentSize(), Size(50, 40));
}

TEST_F(ImagenFBTest, AnUnreadableCacheFileIsFetchedAgain) {
    // Three bytes that are no picture: the file exists, yet it must count as a miss and be
    // replaced, or the sprite would stay hidden on each later load.
    ASSERT_TRUE(engine::FileUtils::getInstance().writeDataToFile("cut", cachePath("12345.jpg")));
    ImagenFB* sprite = added();
    sprite->cargar(kProfileUrl, true, "");
    auto& http = torvi_test::FakeHttp::current();
    ASSERT_EQ(http.requests().size(), 1u);
    http.respond(200, picture);
    torvi_test::frames(1);
    EXPECT_TRUE(sprite->isVisible());
    engine::Image written;
    EXPECT_TRUE(written.initWithImageFile(cachePath("12345.jpg")));
}

// Only letters, digits, '.', '_' and '-' of the address part name the cache file; an address
// without such a part is shown but never cached.
TEST_F(ImagenFBTest, CacheNamesKeepOnlyPlainFileNameCharacters) {
    struct Case {
        std::string url;
        std::string variant;
        std::string cached;  // "" when nothing is cached
    };
    const Case cases[] = {
        {"https://h/..%2F..%2Fetc%2Fpasswd/picture", "", "..2F..2Fetc2Fpasswd.jpg"},
        {"https://h/../picture", "", "...jpg"},
        {"https://h/a b\\c$d\xc3\xb1/picture", "", "abcd.jpg"},
        {"http://h/img/pic.php?id=7&s=big", "v", "pic.phpid7sbig.jpg"},
        {"https://h//picture", "", ""},
        {"https://h/%%%/picture", "", ""},
        {"http://h", "", ""},
        {"http://h/img", "v", ""},
        {"", "", ""},
    };
    auto& http = torvi_test::FakeHttp::current();
    for (const auto& c : cases) {
        // Emptied before each row, so the check at the end sees only what this row wrote.
        for (const auto& entry : cachedFiles()) fs::remove(cachePath(entry));
        ImagenFB* sprite = added();
        sprite->cargar(c.url, true, c.variant);
        EXPECT_EQ(sprite->getRutaCache(), c.cached.empty() ? "" : cachePath(c.cached)) << c.url;
        // The address is requested exactly as given, even when it is empty; the character filter
        // touches only the cache name.
        ASSERT_EQ(http.last().url, c.url);
        http.respond(200, picture);
        torvi_test::frames(1);
        EXPECT_TRUE(sprite->isVisible()) << c.url;
        EXPECT_EQ(cachedFiles(), c.cached.empty() ? std::set<std::string>{} : std::set<std::string>{c.cached}) << c.url;
    }
    // Nothing was written anywhere but as a plain file of the writable folder.
    const fs::path parent = fs::path(torvi_test::writableFolder()).parent_path();
    EXPECT_FALSE(fs::exists(parent / "etc2Fpasswd.jpg"));
}

TEST_F(ImagenFBTest, TheSpriteLivesUntilItsReplyIsHandledAndThenGoes) {
    // A weak reference does not hold the sprite, and the sprite is not added to the scene, so once
    // the pool lets go only the pending fetch can keep it alive.
    engine::WeakRef<ImagenFB> sprite(ImagenFB::crear("user.jpg"));
    sprite->cargar(kProfileUrl, true, "");
    torvi_test::frames(3);  // the creator's reference is long gone
    ASSERT_TRUE(sprite) << "kept alive by its fetch";
    torvi_test::FakeHttp::current().respond(200, picture);
    torvi_test::frames(2);
    EXPECT_FALSE(sprite) << "released once the reply was handled";
    EXPECT_EQ(cachedFiles(), std::set<std::string>{"12345.jpg"});
}

TEST_F(ImagenFBTest, EachReplyIsWrittenToTheCacheFileOfItsOwnAddress) {
    ImagenFB* sprite = added();
    sprite->cargar("https://h/111/picture", true, "");
    sprite->cargar("https://h/222/picture", true, "");
    // The second load overwrites the path kept in the sprite, so a reply cannot rely on
    // getRutaCache to find its file; the path has to belong to the request.
    EXPECT_EQ(sprite->getRutaCache(), cachePath("222.jpg"));
    auto& http = torvi_test::FakeHttp::current();
    // The first argument picks the request by its index, so the second address is answered first.
    // Its 30 x 30 picture must land in "222.jpg", and the later 50 x 40 one in "111.jpg".
    http.respond(1, 200, encoded(30, 30, "b.png"));
    torvi_test::frames(1);
    http.respond(0, 200, picture);
    torvi_test::frames(1);
    engine::Image a, b;
    ASSERT_TRUE(a.initWithImageFile(cachePath("111.jpg")));
    ASSERT_TRUE(b.initWithImageFile(cachePath("222.jpg")));
    EXPECT_EQ(a.getWidth(), 50);
    EXPECT_EQ(b.getWidth(), 30);
    EXPECT_EQ(sprite->getContentSize(), Size(50, 40)) << "the picture that arrives last is shown";
}

// The placeholders the screens pass, as the build ships them, with the start-up search order.
TEST(ImagenFBAssets, TheShippedPlaceholdersGiveTheirPictureHidden) {
    // No fixture sets the search order here. Three of the names below have no extension, so they
    // also depend on the lookup that tries ".png".
    engine::FileUtils::getInstance().setSearchResolutionsOrder({"img", "img/letras", "img/letras_avatar", "fonts"});
    for (const char* placeholder : {"user.jpg", "fondo_avatar_fb_listado", "fondo_avatar_fb_partida", "avatar_a"}) {
        ImagenFB* sprite = ImagenFB::crear(placeholder);
        EXPECT_FALSE(sprite->isEmpty()) << placeholder;
        EXPECT_GT(sprite->getContentSize().width, 0) << placeholder;
        EXPECT_FALSE(sprite->isVisible()) << placeholder;
    }
}

TEST(ImagenFBIds, SocialIdsThatMayGoIntoAnAddress) {
    // The limit of 64 characters is inclusive. In the last row the explicit length 5 keeps the
    // zero byte and the text after it in the id, and the literal is split because "\034" would be
    // read as a single octal escape. That row fails a check that stops at the first zero and sees
    // only "12".
    const std::pair<std::string, bool> cases[] = {
        {"10153266283761234", true},
        {"abc_DEF-9", true},
        {std::string(64, '7'), true},
        {std::string(65, '7'), false},
        {"", false},
        {"12/34", false},
        {"..", false},
        {"12.34", false},
        {"12?x=1", false},
        {"12 34", false},
        {"\xc3\xb1", false},
        {std::string("12\0"
                     "34",
                     5),
         false},
    };
    for (const auto& [id, valid] : cases) EXPECT_EQ(ImagenFB::esIdSocialValido(id), valid) << id;
}

}  // namespace
