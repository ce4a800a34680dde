#include "accounts/ListaJugadores.h"

#include <utility>

#include "core/records/Amigo.h"
#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "frame/EtiquetasPopup.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kFila = "sec_listados.png";
constexpr const char* kFondo = "fondo_lista.png";
constexpr const char* kPie = "pie.png";

engine::ui::Button* nuevaFila() {
    engine::ui::Button* fila = engine::ui::Button::create(kFila);
    fila->setZoomScale(0);
    return fila;
}

}  // namespace

engine::ui::ListView* ListaJugadores::nueva(const Size& tamano, bool conFondo) {
    quitar();
    engine::ui::ListView* lista = engine::ui::ListView::create();
    lista->setDirection(engine::ui::ListView::Direction::VERTICAL);
    if (conFondo) {
        lista->setBackGroundImage(kFondo);
        lista->setBackGroundImageScale9Enabled(true);
    }
    lista->setContentSize(tamano);
    lista->setPosition(Vec2(0, 90));
    pantalla_->addChild(lista);
    lista_ = lista;
    return lista;
}

void ListaJugadores::quitar() {
    engine::ui::ListView* lista = lista_.get();
    lista_ = nullptr;
    if (!lista) return;
    lista->removeAllItems();
    lista->removeFromParentAndCleanup(true);
}

engine::ui::Button* ListaJugadores::fila(const std::string& nombre, float xNombre) {
    engine::ui::Button* fila = nuevaFila();
    EtiquetasPopup::poner(
        fila,
        EtiquetasPopup::texto(nombre, EtiquetasPopup::FUENTE, 28, Size(300, 60), engine::Color4B::BLACK,
                              engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP),
        Vec2(xNombre, kYNombre));
    if (engine::ui::ListView* lista = lista_.get()) lista->pushBackCustomItem(fila);
    return fila;
}

engine::ui::Button* ListaJugadores::filaAviso(const char* clave) {
    engine::ui::Button* fila = nuevaFila();
    EtiquetasPopup::poner(
        fila,
        EtiquetasPopup::texto(Utilidades::obtenerCadenaIdioma(clave), EtiquetasPopup::FUENTE, 28, Size(480, 60),
                              engine::Color4B::BLACK, engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP),
        Vec2(240, kYNombre));
    if (engine::ui::ListView* lista = lista_.get()) lista->pushBackCustomItem(fila);
    return fila;
}

void ListaJugadores::cerrar(float yPie) {
    engine::ui::ListView* lista = lista_.get();
    if (!lista || lista->getItems().empty()) return;
    EtiquetasPopup::imagen(lista->getItems().back(), kPie, Vec2(240, yPie));
}

void ListaJugadores::alElegir(std::function<void(long indice)> accion) {
    engine::ui::ListView* lista = lista_.get();
    if (!lista) return;
    lista->addEventListener([lista, accion = std::move(accion)](engine::Ref*, engine::ui::ListView::EventType tipo) {
        if (tipo != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END || !accion) return;
        // The action may replace the scene: it runs on a copy.
        auto copia = accion;
        copia(lista->getCurSelectedIndex());
    });
}

void ListaJugadores::vaciarJugadores() {
    for (Amigo*& amigo : pantalla_->amigosInvitables) engine::assignRetained<Amigo>(amigo, nullptr);
    pantalla_->amigosInvitables.clear();
}

void ListaJugadores::agregarJugador(Amigo* amigo) {
    if (amigo) pantalla_->amigosInvitables.push_back(amigo);
}

Amigo* ListaJugadores::jugador(long indice) const {
    const auto& amigos = pantalla_->amigosInvitables;
    if (indice < 0 || indice >= static_cast<long>(amigos.size())) return nullptr;
    return amigos[static_cast<std::size_t>(indice)];
}
