#include <gtest/gtest.h>

#include "frame/EntornoFrame.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/io/Image.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/LayerColor.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"

namespace torvi_test {
namespace {

// What the player sees: the screen drawn by the renderer, read at a point outside the popup's
// window, over a white screen.
class AlertasDibujoTest : public EntornoFrame {
protected:
    void SetUp() override {
        EntornoFrame::SetUp();
        arrancar();
        pantalla->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 480, 800));
    }
    int rojoEnLaEsquina() {
        engine::Canvas lienzo;
        engine::Renderer::getInstance().renderRunningScene(lienzo);
        engine::Image dibujo = lienzo.toImage();
        const int x = 10, fila = 10;  // near the top-left corner, outside every window
        return dibujo.getData()[(static_cast<std::size_t>(fila) * dibujo.getWidth() + x) * 4];
    }
};

TEST_F(AlertasDibujoTest, TheOverlaysDimTheScreenWhileTheyAreUpAndLeaveNothingBehind) {
    EXPECT_EQ(rojoEnLaEsquina(), 255);
    pantalla->mostrarAlerta("clave_prueba", "", "", "");
    advance(0.35);
    EXPECT_NEAR(rojoEnLaEsquina(), 255 - 155, 2);
    pantalla->mostrarCargando();
    EXPECT_NEAR(rojoEnLaEsquina(), 100 * 55 / 255, 2) << "the indicator darkens the open popup further";
    pantalla->ocultarCargando();
    tap(pantalla->btPrincipal.get());
    advance(0.3);
    EXPECT_EQ(rojoEnLaEsquina(), 255);
}

}  // namespace
}  // namespace torvi_test
