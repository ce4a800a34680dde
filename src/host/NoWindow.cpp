// The window layer of a torvi built without SDL2: there is never a window.
#include "host/Window.h"

namespace host {

std::unique_ptr<Window> Window::open(const std::string&, int, int, std::string& error) {
    error = "torvi was built without its window (SDL2, libsdl2-dev, was not found)";
    return nullptr;
}

}  // namespace host
