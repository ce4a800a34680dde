/*
 * Builds scrolling lists and the button rows that go in them. The list is created first and
 * reports a picked row to its handler by index; rows are made separately, and the caller inserts
 * them. Labels and the closing line are children of a row, so their coordinates are relative to it
 * and they scroll with it.
 */
#include "frame/ListaPantalla.h"

#include <utility>

#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"

using engine::Size;
using engine::Vec2;

engine::ui::ListView* ListaPantalla::crear(engine::Node* pantalla, const Size& tamano, const Vec2& esquina,
                                           AlElegir alElegir, bool conFondo) {
    auto* lista = engine::ui::ListView::create();
    lista->setDirection(engine::ui::ListView::Direction::VERTICAL);
    if (conFondo) {
        lista->setBackGroundImageScale9Enabled(true);
        lista->setBackGroundImage("fondo_lista.png");
    }
    lista->setContentSize(tamano);
    lista->setPosition(esquina);
    // An empty handler is not registered, because calling an empty std::function throws.
    if (alElegir) {
        // The list hands itself as the sender; the handler asks it for the row picked.
        lista->addEventListener(
            [lista, alElegir = std::move(alElegir)](engine::Ref*, engine::ui::ListView::EventType tipo) {
                // A selection also sends an event when the touch starts; acting on that one too
                // would call the handler twice for a single tap.
                if (tipo == engine::ui::ListView::EventType::ON_SELECTED_ITEM_END)
                    alElegir(lista->getCurSelectedIndex());
            });
    }
    pantalla->addChild(lista);
    return lista;
}

engine::ui::Button* ListaPantalla::fila(const std::string& imagen, bool mismaPulsada) {
    engine::ui::Button* boton = engine::ui::Button::create(imagen, mismaPulsada ? imagen : "");
    // Zoom scale and pressed action are both switched off so that a row keeps its size while
    // touched.
    boton->setZoomScale(0);
    boton->setPressedActionEnabled(false);
    return boton;
}

engine::Label* ListaPantalla::texto(engine::Node* fila, const std::string& texto, float tamano, const Size& caja,
                                    const Vec2& posicion, const engine::Color4B& color,
                                    engine::TextHAlignment alineacion) {
    return EtiquetasPopup::poner(
        fila, EtiquetasPopup::texto(texto, EtiquetasPopup::FUENTE, tamano, caja, color, alineacion), posicion);
}

// The box is centred on its point: with x 240 and width 300 it spans 90 to 390, so the
// left-aligned name starts at 90.
engine::Label* ListaPantalla::nombre(engine::Node* fila, const std::string& nombre, float x) {
    return texto(fila, nombre, 28, Size(300, 60), Vec2(x, 20));
}

engine::ui::Button* ListaPantalla::filaVacia(const char* clave, const std::string& imagen) {
    engine::ui::Button* vacia = fila(imagen);
    // Centred on 240, the 480 wide box runs from 0 to 480, which centres the message across that
    // width.
    texto(vacia, EtiquetasPopup::traducir(clave), 28, Size(480, 60), Vec2(240, 20), engine::Color4B::BLACK,
          engine::TextHAlignment::CENTER);
    return vacia;
}

// With the default y of -6 the line's centre lies just below the row's lower edge.
engine::Sprite* ListaPantalla::pie(engine::Node* fila, float y) {
    return EtiquetasPopup::imagen(fila, "pie.png", Vec2(240, y));
}

void ListaPantalla::quitar(engine::ui::ListView* lista) {
    if (!lista) return;
    // The rows go while the list is still attached; after the next call the list may be destroyed,
    // so callers must drop their pointer to it.
    lista->removeAllItems();
    lista->removeFromParentAndCleanup(true);
}
