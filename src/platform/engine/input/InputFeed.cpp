/*
 * Turns pointer and key input into dispatcher events, or into calls on the edit box in focus. A
 * map from pointer to touch holds the touches in progress: pointerDown adds one, pointerMove
 * updates it, and the up and cancel calls all end in endTouch, which removes and releases it. Key
 * and text calls first ask focusedBox() whether a box takes them.
 */
#include "platform/engine/input/InputFeed.h"

#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventTouch.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/ui/EditBox.h"

namespace engine {

namespace {

// Asking has a side effect: a focused box that is no longer running gets its keyboard closed, and
// the answer is null. Callers therefore only ever see a running box.
ui::EditBox* focusedBox() {
    ui::EditBox* box = ui::EditBox::getFocused();
    if (box && !box->isRunning()) {
        // The box left the screen (its screen was replaced): nobody types into it any more.
        box->closeKeyboard();
        return nullptr;
    }
    return box;
}

}  // namespace

InputFeed& InputFeed::getInstance() {
    static InputFeed feed;
    return feed;
}

bool InputFeed::pointerDown(const Vec2& point, int pointer) {
    if (touches_.count(pointer)) endTouch(pointer, true);
    // Done before the dispatch, so the handlers of this touch already find the old box closed.
    loseFocusOutside(point);
    // The map keeps the reference that new gives, until endTouch releases it.
    auto* touch = new Touch(nextTouchId_++, point);
    touches_[pointer] = touch;
    return EventDispatcher::getInstance().dispatchTouch(EventTouch::EventCode::BEGAN, touch);
}

void InputFeed::pointerMove(const Vec2& point, int pointer) {
    auto at = touches_.find(pointer);
    if (at == touches_.end()) return;
    Touch* touch = at->second;
    touch->moveTo(point);
    EventDispatcher::getInstance().dispatchTouch(EventTouch::EventCode::MOVED, touch);
}

void InputFeed::pointerUp(int pointer) {
    endTouch(pointer, false);
}

void InputFeed::pointerUp(const Vec2& point, int pointer) {
    auto at = touches_.find(pointer);
    if (at == touches_.end()) return;
    // Moving to the same point would make the previous location equal to the current one. After a
    // move from (0,0) to (10,0), lifting at (10,0) keeps the delta of (10,0).
    if (at->second->getLocation() != point) at->second->moveTo(point);
    endTouch(pointer, false);
}

void InputFeed::pointerCancel(int pointer) {
    endTouch(pointer, true);
}

bool InputFeed::isPointerDown(int pointer) const {
    return touches_.count(pointer) > 0;
}

// Ids count up from 1, which leaves 0 free to mean none.
int InputFeed::touchIdOf(int pointer) const {
    auto at = touches_.find(pointer);
    return at == touches_.end() ? 0 : at->second->getID();
}

void InputFeed::endTouch(int pointer, bool cancelled) {
    auto at = touches_.find(pointer);
    if (at == touches_.end()) return;
    // Forgotten first: a handler may begin a new touch on the same pointer.
    Touch* touch = at->second;
    touches_.erase(at);
    EventDispatcher::getInstance().dispatchTouch(
        cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED, touch);
    // Released only after the dispatch, whose handlers still use the touch.
    touch->release();
}

void InputFeed::loseFocusOutside(const Vec2& point) {
    ui::EditBox* box = focusedBox();
    if (box && !box->hitTest(point)) box->closeKeyboard();
}

void InputFeed::keyPressed(EventKeyboard::KeyCode key) {
    if (key == EventKeyboard::KeyCode::KEY_BACKSPACE && focusedBox()) {
        backspace();
        return;
    }
    if (key == EventKeyboard::KeyCode::KEY_ENTER && focusedBox()) {
        returnKey();
        return;
    }
    EventDispatcher::getInstance().dispatchKey(key, true);
}

void InputFeed::keyReleased(EventKeyboard::KeyCode key) {
    // The press of these two went to the box in focus, and so does their release.
    bool boxKey = key == EventKeyboard::KeyCode::KEY_BACKSPACE || key == EventKeyboard::KeyCode::KEY_ENTER;
    if (boxKey && focusedBox()) return;
    EventDispatcher::getInstance().dispatchKey(key, false);
}

// The back key is not one of the two box keys, so the listeners hear it even while a box has the
// focus.
void InputFeed::backKey() {
    keyPressed(EventKeyboard::KeyCode::KEY_BACK);
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
}

void InputFeed::typeText(const std::string& text) {
    if (ui::EditBox* box = focusedBox()) box->insertText(text);
}

void InputFeed::backspace() {
    if (ui::EditBox* box = focusedBox()) box->deleteBackward();
}

void InputFeed::returnKey() {
    if (ui::EditBox* box = focusedBox()) box->returnKey();
}

void InputFeed::resetForTests() {
    for (auto& [pointer, touch] : touches_) touch->release();
    touches_.clear();
    nextTouchId_ = 1;
    ui::EditBox::forgetFocusForTests();
}

}  // namespace engine
