/*
 * Keeps the text, placeholder and editing state of an input field, and tells a delegate as they
 * change. One focus slot is shared by the whole program, so opening a box first closes the one
 * that held it. Typed text passes through insertText(), which opens the box if needed and reports
 * each character through changed(). Delegate calls may take the box down, so the methods that make
 * them hold the box alive until they return.
 */
#include "platform/engine/ui/EditBox.h"

#include "platform/engine/2d/TextLayout.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/ui/EditBoxDelegate.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace engine::ui {

namespace {

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx. For "é", stored as C3
// A9, C3 starts a character and A9 does not, so it counts as one.
bool startsCharacter(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}

std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text) count += startsCharacter(byte);
    return count;
}

// The leading part of text holding at most `characters` whole characters.
std::string firstCharacters(const std::string& text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cut falls on the start byte of the first character too many, so no character is
        // split. For "aé" and a limit of 1, it stops at index 1 and returns "a".
        if (startsCharacter(static_cast<unsigned char>(text[i])) && seen++ == characters) return text.substr(0, i);
    }
    return text;
}

// A weak reference, so having the focus does not keep a box alive.
WeakRef<EditBox>& focus() {
    static WeakRef<EditBox> box;
    return box;
}

}  // namespace

EditBox* EditBox::getFocused() {
    return focus().get();
}

void EditBox::forgetFocusForTests() {
    focus() = WeakRef<EditBox>();
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (background) {
        // Stored before setContentSize() below, which stretches the background only once
        // background_ is set.
        box->background_ = background;
        background->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        box->addChild(background, -1);
    }
    box->setContentSize(size);
    box->autorelease();
    return box;
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
    return create(size, Scale9Sprite::create(backgroundFile));
}

EditBox::EditBox() : fontName_(TextLayout::kDefaultFont), placeholderFontName_(TextLayout::kDefaultFont) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTouchEnabled(true);
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (background_) {
        background_->setPreferredSize(size);
        background_->setPosition(Vec2::ZERO);
    }
}

// Neither applies the maximum length nor calls the delegate; only typing does.
void EditBox::setText(const std::string& text) {
    text_ = text;
}

std::string EditBox::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    // One asterisk for each character, not for each byte, so the mask has the length the player
    // typed.
    if (inputFlag_ == InputFlag::PASSWORD) return std::string(characterCount(text_), '*');
    return text_;
}

void EditBox::setFont(const std::string& fontFile, float size) {
    fontName_ = fontFile;
    fontSize_ = size;
}

void EditBox::setPlaceholderFont(const std::string& fontFile, float size) {
    placeholderFontName_ = fontFile;
    placeholderFontSize_ = size;
}

void EditBox::openKeyboard() {
    if (editing_) return;
    KeepAlive hold(this);
    // The other box finishes first, so its delegate hears the end before this one's hears the
    // beginning.
    if (EditBox* other = getFocused(); other && other != this) other->closeKeyboard();
    // State and focus are set before the delegate is called, so a handler that calls
    // openKeyboard() again returns at once.
    editing_ = true;
    focus() = WeakRef<EditBox>(this);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::changed() {
    KeepAlive hold(this);
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::insertText(const std::string& text) {
    KeepAlive hold(this);
    openKeyboard();
    // Character by character, as a keyboard types, up to the maximum length.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i + 1;
        while (next < text.size() && !startsCharacter(static_cast<unsigned char>(text[next]))) ++next;
        // Counted afresh on each pass, because the handler run by changed() may have replaced the
        // text. With "ab", a maximum of 3 and "cd" typed, "c" is added and "d" is dropped.
        if (maxLength_ > 0 && characterCount(text_) >= static_cast<std::size_t>(maxLength_)) break;
        text_ += text.substr(i, next - i);
        changed();
        i = next;
    }
}

void EditBox::deleteBackward() {
    // Also keeps the count minus one below from wrapping around on an empty text.
    if (text_.empty()) return;
    text_ = firstCharacters(text_, characterCount(text_) - 1);
    changed();
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    editing_ = false;
    // Clears the slot only if this box still holds it, so another box's focus is left alone.
    if (getFocused() == this) focus() = WeakRef<EditBox>();
    KeepAlive hold(this);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::returnKey() {
    KeepAlive hold(this);
    // Opening first means a box that was closed still reports a beginning and an end before the
    // return. If it was already open, this does nothing.
    openKeyboard();
    closeKeyboard();
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    openKeyboard();
}

std::string EditBox::describe() const {
    std::string text = Node::describe() + " text=\"" + getDisplayedText() + "\"";
    if (isShowingPlaceholder()) text += " placeholder";
    return text;
}

}  // namespace engine::ui
