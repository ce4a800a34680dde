#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/TextLayout.h"
#include "platform/engine/io/FileUtils.h"
#include "support/LogCapture.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {
constexpr const char* kRegular = "RobotoCondensed-Regular.ttf";
constexpr const char* kBold = "RobotoCondensed-Bold.ttf";

Size sizeOf(const std::string& text, const char* font, float size, Size box = Size::ZERO) {
    Label* label = Label::createWithSystemFont(text, font, size, box);
    return label->getContentSize();
}
}  // namespace

TEST(Label, SizedToItsTextFollowsTheTextAndTheFontSize) {
    Size one = sizeOf("0", kRegular, 40);
    Size two = sizeOf("00", kRegular, 40);
    Size big = sizeOf("0", kRegular, 80);
    ASSERT_GT(one.width, 0);
    ASSERT_GT(one.height, 0);
    // Digits share one advance: two of them are twice as wide.
    EXPECT_NEAR(two.width, 2 * one.width, 0.01);
    EXPECT_FLOAT_EQ(two.height, one.height);
    // Unhinted metrics scale linearly with the font size.
    EXPECT_NEAR(big.width, 2 * one.width, 0.02);
    EXPECT_NEAR(big.height, 2 * one.height, 0.02);
    // A line of Roboto Condensed is a little taller than its size, and a digit narrower.
    EXPECT_GT(one.height, 40);
    EXPECT_LT(one.height, 60);
    EXPECT_LT(one.width, 40);
    // Bold letters are wider than regular ones.
    EXPECT_GT(sizeOf("OUCH!!", kBold, 42).width, sizeOf("OUCH!!", kRegular, 42).width);
    // Two lines are twice as tall as one.
    EXPECT_NEAR(sizeOf("a\nb", kRegular, 26).height, 2 * sizeOf("a", kRegular, 26).height, 0.5);
    EXPECT_EQ(sizeOf("", kRegular, 26), Size(0, 0));
}

TEST(Label, WithABoxItsSizeIsTheBox) {
    Label* label =
        Label::createWithSystemFont("0", kRegular, 40, Size(200, 70), TextHAlignment::CENTER, TextVAlignment::TOP);
    EXPECT_EQ(label->getContentSize(), Size(200, 70));
    label->setString("a much longer text than the box could ever hold on one line");
    EXPECT_EQ(label->getContentSize(), Size(200, 70));
    // The text wraps at the box width.
    EXPECT_GT(label->getTextSize().height, 2 * sizeOf("a", kRegular, 40).height);

    // A box side of 0 takes the text's extent on that side.
    Label* wide = Label::createWithSystemFont("short", kRegular, 26, Size(300, 0));
    EXPECT_EQ(wide->getContentSize().width, 300);
    EXPECT_FLOAT_EQ(wide->getContentSize().height, sizeOf("short", kRegular, 26).height);
}

TEST(Label, TheTextBlockSitsInTheBoxAsAligned) {
    struct Case {
        TextVAlignment v;
        float expectedBelow;  // as a fraction of the spare height
    };
    for (Case c :
         {Case{TextVAlignment::TOP, 1.0f}, Case{TextVAlignment::CENTER, 0.5f}, Case{TextVAlignment::BOTTOM, 0.0f}}) {
        Label* label = Label::createWithSystemFont("3", kRegular, 50, Size(420, 200), TextHAlignment::CENTER, c.v);
        float spare = 200 - label->getTextSize().height;
        engine::Rect block = label->getTextBlock();
        EXPECT_NEAR(block.origin.y, spare * c.expectedBelow, 0.01);
        EXPECT_EQ(block.size.width, 420);
    }
}

TEST(Label, KeepsItsStyleForTheRenderer) {
    Label* label = Label::createWithSystemFont("31", kRegular, 30);
    EXPECT_FALSE(label->isShadowEnabled());
    label->enableShadow();
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowColor(), engine::Color4B::BLACK);
    EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
    EXPECT_EQ(label->getShadowBlurRadius(), 0);
    label->setColor(engine::Color3B(102, 204, 0));
    label->setOpacity(200);
    EXPECT_EQ(label->getColor(), engine::Color3B(102, 204, 0));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(label->getSystemFontName(), kRegular);
    EXPECT_NE(label->describe().find("text=\"31\""), std::string::npos);
}

TEST(Label, FindsItsFontThroughTheSearchOrder) {
    // A copy of the bold face under another name in the assets' font folder.
    namespace fs = std::filesystem;
    fs::path root = fs::path(engine::FileUtils::getInstance().getWritablePath()) / "assets";
    fs::create_directories(root / "fonts");
    fs::copy_file(engine::TextLayout::resolveFontFile(kBold), root / "fonts" / "Custom.ttf");
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(root.string());
    files.setSearchResolutionsOrder({"img", "fonts"});

    EXPECT_EQ(engine::TextLayout::resolveFontFile("Custom.ttf"), (root / "fonts" / "Custom.ttf").string());
    EXPECT_FLOAT_EQ(sizeOf("Torvi", "Custom.ttf", 36).width, sizeOf("Torvi", kBold, 36).width);
}

TEST(Label, AnUnknownFontFallsBackToTheDefaultAndSaysSo) {
    torvi_test::LogCapture log;
    EXPECT_FLOAT_EQ(sizeOf("Torvi", "Foo.ttf", 36).width, sizeOf("Torvi", kRegular, 36).width);
    EXPECT_TRUE(log.contains("font Foo.ttf not found"));
    // Broken UTF-8 from outside is shown repaired, not dropped.
    EXPECT_GT(sizeOf("ab\xff\xfe", kRegular, 26).width, sizeOf("ab", kRegular, 26).width);
}
