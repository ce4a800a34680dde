#pragma once

#include <memory>
#include <string>

namespace engine {
class Canvas;
}

namespace host {

// The program's window: it shows the screen's picture at the design size (scaled down when the
// display is smaller), and turns what the player does into what a phone would give the app:
// the left mouse button pressed, dragged and released is a finger's touch (began, moved,
// ended); Escape (and a keyboard's Back key) is the back key, pressed and released; typed text,
// Backspace and Return go to the edit box that has the focus; minimising and restoring the
// window send the app to the background and bring it back.
class Window {
public:
    virtual ~Window() = default;

    // Opens the window, or answers null with the reason in `error` (no display, no video
    // driver). Only the program links the window layer; it exists when torvi was built with it.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string& error);

    // Hands the events that arrived to the app, waiting for one first when asked (while the app
    // is in the background nothing else happens). False once the player closed the window.
    virtual bool handleEvents(bool wait) = 0;
    // Shows the picture.
    virtual void present(const engine::Canvas& canvas) = 0;
};

}  // namespace host
