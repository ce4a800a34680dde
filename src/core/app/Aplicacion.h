#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Application.h"

// The system's application: what the engine calls when the app starts, goes to the background
// and comes back. At launch it sets up the drawing view and the design geometry (480 x 800,
// stretched to the whole screen), the folders every asset is searched in, the first-run values
// of the store and the routes the frame opens screens by, then shows the splash screen. Coming
// back, it lets the screen that is showing react: a board sends its cheat report, any other
// tagged screen asks the Java side whether a notification brought the app back.
class Aplicacion : public engine::ApplicationDelegate {
public:
    static constexpr float ANCHO_DISENO = 480;
    static constexpr float ALTO_DISENO = 800;

    // The folders searched for every asset name, in this order (then the asset root).
    static const std::vector<std::string>& ordenBusqueda();

    // Red, green, blue and alpha of 8 bits, a 24-bit depth and an 8-bit stencil buffer, no
    // multisampling.
    void initGLContextAttrs() override;
    // Always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, then pauses the director.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
