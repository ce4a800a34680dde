// The window layer over SDL2: only the torvi program links it.
#include <SDL.h>
#include <cairo.h>

#include <algorithm>

#include "host/Window.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/EventKeyboard.h"
#include "platform/engine/input/InputFeed.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/scene/Application.h"

namespace host {

namespace {

using Key = engine::EventKeyboard::KeyCode;

// The engine key of a window key, or KEY_NONE for the keys the app does not hear.
Key engineKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::KEY_BACK;
        case SDLK_BACKSPACE:
            return Key::KEY_BACKSPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::KEY_ENTER;
        default:
            return Key::KEY_NONE;
    }
}

class SdlWindow : public Window {
public:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int width, int height)
        : window_(window), renderer_(renderer), texture_(texture), width_(width), height_(height) {}

    ~SdlWindow() override {
        SDL_StopTextInput();
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool handleEvents(bool wait) override {
        SDL_Event event;
        if (wait) {
            // Wakes up now and then, so that a quit asked for by a signal is not missed.
            if (SDL_WaitEventTimeout(&event, 250) && !handle(event)) return false;
        }
        while (SDL_PollEvent(&event))
            if (!handle(event)) return false;
        return true;
    }

    void present(const engine::Canvas& canvas) override {
        cairo_surface_t* surface = canvas.surface();
        cairo_surface_flush(surface);
        // cairo's ARGB32 is SDL's ARGB8888 on every little-endian machine this runs on.
        SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface),
                          cairo_image_surface_get_stride(surface));
        show();
    }

private:
    void show() {
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    // The design point of a window point (the renderer already gives logical coordinates).
    engine::Vec2 designPoint(int x, int y) const {
        return engine::Vec2(static_cast<float>(x), static_cast<float>(height_ - y));
    }

    bool handle(const SDL_Event& event) {
        auto& input = engine::InputFeed::getInstance();
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.pointerDown(designPoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if ((event.motion.state & SDL_BUTTON_LMASK) && input.isPointerDown())
                    input.pointerMove(designPoint(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.pointerUp(designPoint(event.button.x, event.button.y));
                break;
            case SDL_KEYDOWN: {
                Key key = engineKey(event.key.keysym.sym);
                // A held key repeats only for deleting.
                if (key == Key::KEY_NONE || (event.key.repeat && key != Key::KEY_BACKSPACE)) break;
                input.keyPressed(key);
                break;
            }
            case SDL_KEYUP: {
                Key key = engineKey(event.key.keysym.sym);
                if (key != Key::KEY_NONE) input.keyReleased(key);
                break;
            }
            case SDL_TEXTINPUT:
                input.typeText(event.text.text);
                break;
            case SDL_WINDOWEVENT:
                handleWindow(event.window.event);
                break;
            default:
                break;
        }
        return true;
    }

    void handleWindow(Uint8 what) {
        auto& application = engine::Application::getInstance();
        switch (what) {
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!background_) {
                    background_ = true;
                    engine::log("window minimised: the app goes to the background");
                    engine::InputFeed::getInstance().pointerCancel();
                    application.enterBackground();
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                if (background_) {
                    background_ = false;
                    engine::log("window restored: the app comes back");
                    application.enterForeground();
                }
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The last picture again (nothing is drawn while the app is in the background).
                show();
                break;
            default:
                break;
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    int width_;
    int height_;
    bool background_ = false;
};

}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string& error) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Focus changes are not the background: a board must not send its cheat report for them.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The window's picture goes to the display as it is, without a GL driver behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // A window as tall as the design fits on most desktops; on a smaller one it is scaled down.
    int shownWidth = width, shownHeight = height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < height + 40) {
        double scale = std::max(0.3, static_cast<double>(usable.h - 40) / height);
        shownWidth = static_cast<int>(width * scale);
        shownHeight = static_cast<int>(height * scale);
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shownWidth,
                                          shownHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    // One picture of 480 x 800 a frame needs no graphics card: the software renderer works on
    // every display (a virtual one included) and starts no GL driver.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height)
                 : nullptr;
    if (!texture) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    // Mouse positions come in design points whatever the window's size.
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_StartTextInput();
    engine::log("window %dx%d (%s)", shownWidth, shownHeight, SDL_GetCurrentVideoDriver());
    return std::make_unique<SdlWindow>(window, renderer, texture, width, height);
}

}  // namespace host
