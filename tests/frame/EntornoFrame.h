#pragma once

#include <string>

#include "frame/PantallaPrueba.h"
#include "support/app/ScreenTest.h"

namespace engine {
class Node;
}

namespace torvi_test {

// Every frame test: the app's fixture (the process-wide parts reset), an asset tree of its own
// (the pictures the popups are touched through, at plausible sizes, and a small Spanish text
// table), a stored account, and a test screen running as the current scene.
class EntornoFrame : public ScreenTest {
protected:
    static constexpr int kIdUsuario = 7;

    void SetUp() override;
    void TearDown() override;

    // Boots a new test screen and returns it.
    PantallaPrueba* arrancar(bool conTag = true);
    PantallaPrueba* pantalla = nullptr;

    // The black overlays on the screen (popups, indicator) at the z-order of popups.
    int overlays() const;
    // The text the table gives the key ("" when the test table lacks it).
    static std::string texto(const std::string& clave);

private:
    void imagen(const std::string& nombre, int ancho, int alto);
    std::string raiz_;
};

}  // namespace torvi_test
