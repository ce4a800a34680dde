#pragma once

#include <string>

#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class EditBoxDelegate;
class Scale9Sprite;

// A one-field text input on a nine-slice background. A tap opens it for typing (there is no
// on-screen keyboard here: the host or a test types through insertText() and returnKey()).
// Typing stops at the maximum length, counted in characters; text set in code is kept whole.
class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    static EditBox* create(const Size& size, Scale9Sprite* background);
    static EditBox* create(const Size& size, const std::string& backgroundFile);

    EditBox();
    void setContentSize(const Size& size) override;
    Scale9Sprite* getBackground() const { return background_; }

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    // What the field shows: the text (as dots for a password), or the placeholder when empty.
    std::string getDisplayedText() const;
    bool isShowingPlaceholder() const { return text_.empty(); }

    void setFont(const std::string& fontFile, float size);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = Color4B(color, 255); }
    void setFontColor(const Color4B& color) { fontColor_ = color; }
    const Color4B& getFontColor() const { return fontColor_; }

    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& fontFile, float size);
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    float getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color3B& color) { placeholderColor_ = Color4B(color, 255); }
    void setPlaceholderFontColor(const Color4B& color) { placeholderColor_ = color; }
    const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }

    // 0 or less: no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }

    // Not retained: the delegate is the screen that owns the box.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // ---- typing
    // Opens the box for typing (a tap does this) and gives it the focus; a box that had the
    // focus before ends its editing first. The delegate hears it began.
    void openKeyboard();
    bool isEditing() const { return editing_; }
    // Types at the end of the text, as far as the maximum length allows; opens the box first
    // when needed. The delegate hears each change.
    void insertText(const std::string& text);
    // Takes back the last character.
    void deleteBackward();
    // Ends the editing and the focus: the delegate hears it ended and then, for the return key,
    // the return.
    void closeKeyboard();
    void returnKey();

    // The box being typed in, if any (engine::InputFeed sends the typed text there).
    static EditBox* getFocused();
    // Forgets the focus without telling the box, for tests.
    static void forgetFocusForTests();

    std::string describe() const override;

protected:
    void releaseUpEvent() override;

private:
    void changed();

    Scale9Sprite* background_ = nullptr;
    std::string text_;
    std::string fontName_;
    float fontSize_ = 20;
    Color4B fontColor_ = Color4B::WHITE;
    std::string placeholder_;
    std::string placeholderFontName_;
    float placeholderFontSize_ = 20;
    Color4B placeholderColor_ = Color4B(166, 166, 166, 255);
    int maxLength_ = -1;
    InputMode inputMode_ = InputMode::ANY;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
};

}  // namespace engine::ui
