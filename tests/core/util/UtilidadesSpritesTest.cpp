/*
 * Checks the helpers that build visible nodes: letter avatars, sprites from a sheet or a loose
 * file, the button pulse and the text input box. Avatar and input box tests run tables of cases
 * through one helper and inspect the node returned. Sheet tests share the engine's frame and
 * texture caches, which the fixture empties afterwards. The pulse test steps a scene in small
 * frames, since its result shows only over time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/util/Utilidades.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/SpriteFrameCache.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/SceneDriver.h"

namespace {

TEST(LetterAvatar, TheFirstLetterAfterFoldingPicksThePicture) {
    // The bytes are taken one at a time, skipping those that fold to no letter: "12 Zoe" passes 1,
    // 2 and the space, then gives z. A name with no letter at all gets avatar_dorv.png. "\xf7"
    // stands apart from "b" because b is a hex digit and would join the escape, and the NUL case
    // needs its explicit length to keep the z after the NUL.
    const std::pair<std::string, const char*> cases[] = {
        {"12 Zoe", "avatar_z.png"},
        {"123", "avatar_dorv.png"},
        {"", "avatar_dorv.png"},
        {"\xc1", "avatar_a.png"},          // Latin-1 A acute (193)
        {"\xc3\x89mile", "avatar_a.png"},  // UTF-8: the lead byte 195 folds to A
        {"\xc3\xb1u", "avatar_a.png"},     // UTF-8 n tilde: same lead byte
        {"\xd7y", "avatar_x.png"},         // 215 folds to x
        {"\xf7"
         "b",
         "avatar_b.png"},           // 247 folds to '/', then b
        {"\xd8k", "avatar_k.png"},  // 216 folds to '0', not a letter
        {"  Marta", "avatar_m.png"},
        {std::string("\0z", 2), "avatar_dorv.png"},  // nothing after the first NUL counts
        {"_-9q", "avatar_q.png"},
    };
    for (const auto& [name, picture] : cases) {
        engine::Sprite* sprite = Utilidades::obtenerImagenLetra(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getFileName(), picture) << name;
        EXPECT_TRUE(engine::AutoreleasePool::instance().contains(sprite)) << "autoreleased";
    }
}

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance().setAssetRoot(TORVI_TEST_DATA_DIR "/core/hojas"); }
    // The frames go first, then the autoreleased sprites, and the textures last, once this test's
    // users of them have been let go. Without this, a later test could find a frame or texture
    // left in the shared caches.
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::AutoreleasePool::instance().drain();
        engine::TextureCache::getInstance().removeAllTextures();
    }
};

TEST_F(SheetTest, AFrameOfALoadedSheetOrElseThePictureFile) {
    Utilidades::crearFicheroPlist("letras_prueba.plist");
    // Capturing starts after the sheet is loaded, so only messages from the lookups themselves are
    // seen.
    torvi_test::LogCapture log;
    engine::Sprite* frame = Utilidades::createImgDePlist("letra_teclado_b.png");
    EXPECT_EQ(frame->getSpriteFrameName(), "letra_teclado_b.png");
    EXPECT_EQ(frame->getContentSize(), engine::Size(2, 2));
    EXPECT_FALSE(log.contains("no exite"));

    engine::Sprite* file = Utilidades::createImgDePlist("suelta.png");
    EXPECT_TRUE(log.contains("no exite la imagen suelta.png en ningun plist"));
    EXPECT_EQ(file->getFileName(), "suelta.png");
    // The loose picture is 3 by 5 and the sheet frame 2 by 2, so the size shows which source was
    // used.
    EXPECT_EQ(file->getContentSize(), engine::Size(3, 5));

    engine::Sprite* none = Utilidades::createImgDePlist("letra_teclado_z.png");
    ASSERT_NE(none, nullptr) << "a missing picture still gives a sprite";
    EXPECT_TRUE(none->isEmpty());
}

TEST(ButtonPulse, ScalesUpByAFifthOfOneAndBackOnBothAxes) {
    engine::Scene* scene = torvi_test::boot(engine::Scene::create());
    engine::Node* button = engine::Node::create();
    // Unequal scales reveal which axis the pulse starts from.
    button->setScale(1.5f, 0.8f);
    scene->addChild(button);

    Utilidades::animacionBoton(button);
    float peakX = 0, peakY = 0;
    double peakTime = 0;
    // 40 frames of 0.005 s cover 0.2 s, twice the length of the pulse, so it has ended before the
    // final checks.
    for (int i = 0; i < 40; ++i) {
        torvi_test::frames(1, 0.005f);
        // The strict comparison keeps the time of the first frame at the peak, not of a later
        // equal one.
        if (button->getScaleX() > peakX) {
            peakX = button->getScaleX();
            peakTime = 0.005 * (i + 1);
        }
        peakY = std::max(peakY, button->getScaleY());
    }
    // The peak is the starting X scale plus 0.2, an added amount and not a factor: 1.5 + 0.2 =
    // 1.7.
    EXPECT_NEAR(peakX, 1.7f, 1e-4f);
    EXPECT_NEAR(peakY, 1.7f, 1e-4f) << "both axes take s + 0.2";
    // The tolerance is just over two frames of 0.005 s, as the peak can be seen only on a frame.
    EXPECT_NEAR(peakTime, 0.05, 0.011) << "0.05 s up, then 0.05 s back";
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.5f);
    // The Y axis also returns to the starting X scale, so it ends at 1.5 although it began at 0.8.
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.5f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);

    Utilidades::animacionBoton(nullptr);  // nothing to animate, nothing happens
}

}  // namespace

namespace {

using engine::ui::EditBox;

// Kind 1 changes only the flag and kind 2 only the mode. An unlisted kind such as 7 gives the same
// box as kind 0.
TEST(InputBox, KindsSetTheModeAndTheFlag) {
    struct Case {
        int kind;
        EditBox::InputMode mode;
        EditBox::InputFlag flag;
    };
    const Case cases[] = {
        {0, EditBox::InputMode::SINGLE_LINE, EditBox::InputFlag::INITIAL_CAPS_SENTENCE},
        {1, EditBox::InputMode::SINGLE_LINE, EditBox::InputFlag::PASSWORD},
        {2, EditBox::InputMode::EMAIL_ADDRESS, EditBox::InputFlag::INITIAL_CAPS_SENTENCE},
        {7, EditBox::InputMode::SINGLE_LINE, EditBox::InputFlag::INITIAL_CAPS_SENTENCE},
    };
    for (const auto& c : cases) {
        // Adds the kind to each failure message, since the checks below are the same for every
        // case.
        SCOPED_TRACE(c.kind);
        EditBox* box = Utilidades::campoInput("nombre", engine::Vec2(240, 35), engine::Size(480, 70), 13, c.kind);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getInputMode(), c.mode);
        EXPECT_EQ(box->getInputFlag(), c.flag);
        EXPECT_EQ(box->getReturnType(), EditBox::KeyboardReturnType::DONE);
        EXPECT_EQ(box->getMaxLength(), 13);
        EXPECT_EQ(box->getPosition(), engine::Vec2(240, 35));
        EXPECT_EQ(box->getContentSize(), engine::Size(480, 70));
        EXPECT_EQ(box->getBackground()->getFileName(), "campo_input.jpg");
        EXPECT_EQ(box->getFontName(), "RobotoCondensed-Regular.ttf");
        EXPECT_EQ(box->getFontSize(), 26);
        EXPECT_EQ(box->getFontColor(), engine::Color4B(0, 0, 0, 255));
        EXPECT_EQ(box->getPlaceHolder(), "nombre");
        EXPECT_EQ(box->getPlaceholderFontName(), "RobotoCondensed-Regular.ttf");
        EXPECT_EQ(box->getPlaceholderFontSize(), 26);
        const engine::Color4B grey = box->getPlaceholderFontColor();
        EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r > 0 && grey.r < 255) << "grey";
        EXPECT_TRUE(engine::AutoreleasePool::instance().contains(box)) << "autoreleased";
    }
}

TEST(InputBox, TypingStopsAtTheMaximumLengthAndPasswordsShowDots) {
    EditBox* box = Utilidades::campoInput("", engine::Vec2(0, 0), engine::Size(300, 60), 5, 1);
    box->insertText("secreto");
    EXPECT_EQ(box->getText(), "secre");
    // The limit of 5 cuts "secreto" to "secre"; the box keeps that text but must not display it.
    EXPECT_EQ(box->getDisplayedText().find("secre"), std::string::npos);
}

}  // namespace
