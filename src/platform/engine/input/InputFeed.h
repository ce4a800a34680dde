#pragma once

#include <map>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/input/EventKeyboard.h"

namespace engine {

class Touch;

// Where a window or the test driver hands in what the player does, as a phone would: fingers
// (or the mouse) become touches, keys reach the keyboard listeners, and typed text goes into the
// edit box that has the focus.
//
// Each pointer (a finger; the mouse is pointer 0) carries at most one touch at a time, with an
// id of its own that is never reused. A touch goes to the listeners through the dispatcher,
// which keeps the claims: only a listener that claimed the touch at its beginning hears it move,
// end or be cancelled. A pointer that goes down while its touch is still on cancels that touch
// first.
//
// The focus is the edit box the player is typing in (ui::EditBox::getFocused()): a tap on an
// edit box gives it the focus, and the return key or a touch that begins outside the box ends
// it. While a box has the focus, typed text, the backspace and the return key go to it and not
// to the keyboard listeners; without one, typed text goes nowhere.
class InputFeed {
public:
    static InputFeed& getInstance();

    // ---- pointers, at design points (origin bottom-left)
    // Begins a touch; answers whether a listener claimed it.
    bool pointerDown(const Vec2& point, int pointer = 0);
    // Moves the pointer's touch (nothing without one).
    void pointerMove(const Vec2& point, int pointer = 0);
    // Ends the pointer's touch where it is, or at `point` (the touch is there when it ends).
    void pointerUp(int pointer = 0);
    void pointerUp(const Vec2& point, int pointer = 0);
    // Ends the pointer's touch as cancelled (the system took it away).
    void pointerCancel(int pointer = 0);
    bool isPointerDown(int pointer = 0) const;
    // The id of the pointer's current touch, or 0 when none.
    int touchIdOf(int pointer = 0) const;

    // ---- keys
    // The keyboard listeners hear both; the screens act on the back key's release. With an edit
    // box in focus the backspace and the return key act on the box instead (on the press).
    void keyPressed(EventKeyboard::KeyCode key);
    void keyReleased(EventKeyboard::KeyCode key);
    // The back key pressed and released.
    void backKey();

    // ---- text, into the edit box in focus
    // Types the UTF-8 text character by character (up to the box's maximum length).
    void typeText(const std::string& text);
    // Takes back the last character.
    void backspace();
    // The keyboard's return key: the box's editing ends and its delegate hears the return.
    void returnKey();

    // Drops every touch and the focus without telling anyone, and numbers touches from 1 again:
    // a new process, for tests.
    void resetForTests();

private:
    InputFeed() = default;
    void endTouch(int pointer, bool cancelled);
    // Ends the focus when the touch begins outside the box in focus, or the box left the screen.
    void loseFocusOutside(const Vec2& point);

    std::map<int, Touch*> touches_;
    int nextTouchId_ = 1;
};

}  // namespace engine
