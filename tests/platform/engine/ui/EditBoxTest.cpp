/*
 * Checks an edit box through its settings, its displayed text and the order in which it calls its
 * delegate, then checks that a web view records its address. The fixture builds one fully
 * configured box with a limit of five characters and attaches a recorder that turns each delegate
 * call into a line of text. Tests type through the driver, which takes the same path as a user, or
 * call setText, which bypasses the limit. The web view test uses no fixture and boots its own
 * scene.
 */
#include <gtest/gtest.h>

#include "platform/engine/PictureAssets.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/EditBoxDelegate.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/WebView.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

using engine::Size;
using engine::ui::EditBox;

namespace {

// Writes down what the box tells it, in order.
class Recorder : public engine::ui::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { heard.push_back("began"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { heard.push_back("changed " + text); }
    void editBoxEditingDidEnd(EditBox*) override { heard.push_back("ended"); }
    void editBoxReturn(EditBox* box) override {
        // The text is noted before the optional clearing, so the recorded line still holds what
        // was entered.
        heard.push_back("return " + box->getText());
        if (clearOnReturn) box->setText("");
    }
    std::vector<std::string> heard;
    bool clearOnReturn = false;
};

class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the background sprite that names it is created.
        assets_.picture("campo_input.jpg", 60, 30);
        scene_ = torvi_test::boot(engine::Scene::create());
        box_ = EditBox::create(Size(480, 70), engine::ui::Scale9Sprite::create("campo_input.jpg"));
        box_->setPosition(240, 35);
        box_->setFont("RobotoCondensed-Regular.ttf", 26);
        box_->setFontColor(engine::Color3B::BLACK);
        box_->setPlaceHolder("escribe");
        box_->setPlaceholderFont("RobotoCondensed-Regular.ttf", 26);
        box_->setPlaceholderFontColor(engine::Color3B::GRAY);
        // Several expectations below depend on this limit: typed text is cut at five characters.
        box_->setMaxLength(5);
        box_->setReturnType(EditBox::KeyboardReturnType::SEND);
        box_->setInputMode(EditBox::InputMode::SINGLE_LINE);
        box_->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
        box_->setDelegate(&recorder_);
        scene_->addChild(box_);
    }

    PictureAssets assets_;
    engine::Scene* scene_ = nullptr;
    EditBox* box_ = nullptr;
    Recorder recorder_;
};

}  // namespace

TEST_F(EditBoxTest, KeepsItsSettingsAndStretchesItsBackground) {
    EXPECT_EQ(box_->getContentSize(), Size(480, 70));
    // The background takes the size of the box, not the 60 x 30 of its picture.
    EXPECT_EQ(box_->getBackground()->getPreferredSize(), Size(480, 70));
    EXPECT_EQ(torvi_test::findByPicture("campo_input.jpg"), box_->getBackground());
    EXPECT_EQ(box_->getFontName(), "RobotoCondensed-Regular.ttf");
    EXPECT_EQ(box_->getFontSize(), 26);
    // Colours go in without alpha and come back with it, fully opaque, so the comparison needs the
    // four-component type.
    EXPECT_EQ(box_->getFontColor(), engine::Color4B::BLACK);
    EXPECT_EQ(box_->getPlaceholderFontColor(), engine::Color4B(engine::Color3B::GRAY, 255));
    EXPECT_EQ(box_->getMaxLength(), 5);
    EXPECT_EQ(box_->getReturnType(), EditBox::KeyboardReturnType::SEND);
    EXPECT_EQ(box_->getInputMode(), EditBox::InputMode::SINGLE_LINE);
    EXPECT_EQ(box_->getInputFlag(), EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    // With no text entered, the displayed text is the placeholder.
    EXPECT_EQ(box_->getDisplayedText(), "escribe");
    EXPECT_TRUE(box_->isShowingPlaceholder());
}

TEST_F(EditBoxTest, TypingTellsTheDelegateEachChangeUpToTheMaximumLength) {
    torvi_test::typeAndReturn(box_, "hola!!!");
    EXPECT_EQ(box_->getText(), "hola!");
    // Seven characters are typed but only five fit: the last two exclamation marks change nothing
    // and so cause no "changed" line. The return call comes after the end of editing.
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"began", "changed h", "changed ho", "changed hol",
                                                         "changed hola", "changed hola!", "ended", "return hola!"}));
    EXPECT_FALSE(box_->isEditing());

    // Characters, not bytes, count: "ñ" is one.
    box_->setText("");
    // Eight characters are typed and five stay. In UTF-8 a limit of five bytes would have stopped
    // at "ñañ".
    torvi_test::typeInto(box_, "ñañañaña");
    EXPECT_EQ(box_->getText(), "ñañañ");
    // One deletion removes the whole last "ñ", both of its bytes, and leaves valid text.
    box_->deleteBackward();
    EXPECT_EQ(box_->getText(), "ñaña");
}

TEST_F(EditBoxTest, ATapOpensItAndTheReturnHandlerMayClearIt) {
    EXPECT_TRUE(torvi_test::tap(box_));
    EXPECT_TRUE(box_->isEditing());
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"began"}));
    // Switched on only now, since the tap alone must have produced nothing but "began".
    recorder_.clearOnReturn = true;
    torvi_test::typeAndReturn(box_, "chat");
    // The recorder clears the box right after noting this line. That it is still the last one
    // shows that setText from inside the handler adds no "changed" call.
    EXPECT_EQ(recorder_.heard.back(), "return chat");
    EXPECT_EQ(box_->getText(), "");

    // Text set in code is kept whole.
    box_->setText("más de cinco");
    // Twelve characters stay although the maximum is five; the limit applies to typing only.
    EXPECT_EQ(box_->getText(), "más de cinco");
}

TEST_F(EditBoxTest, APasswordShowsDots) {
    box_->setInputFlag(EditBox::InputFlag::PASSWORD);
    torvi_test::typeInto(box_, "clavé");
    EXPECT_EQ(box_->getText(), "clavé");
    // One star per character: the accented letter takes two bytes in UTF-8 but gives a single
    // star.
    EXPECT_EQ(box_->getDisplayedText(), "*****");
    EXPECT_EQ(box_->describe().find("clav"), std::string::npos);  // not even in the printed tree
}

TEST(WebView, RecordsTheAddressesItLoads) {
    engine::Scene* scene = torvi_test::boot(engine::Scene::create());
    auto* view = engine::ui::WebView::create();
    view->setContentSize(Size(420, 450));
    view->setPosition(240, 375);
    scene->addChild(view, 10);
    EXPECT_EQ(view->getURL(), "");
    view->loadURL("https://dle.example/?w=perro");
    EXPECT_EQ(view->getURL(), "https://dle.example/?w=perro");
    // The driver's list holds one entry, so creating the view with no address recorded nothing.
    EXPECT_EQ(torvi_test::webViewUrls(), std::vector<std::string>{"https://dle.example/?w=perro"});
    EXPECT_EQ(torvi_test::findOfType<engine::ui::WebView>(), view);
}
