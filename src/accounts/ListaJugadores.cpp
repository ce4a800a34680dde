/*
 * Keeps one list view on a player screen and, beside it, the records its rows stand for. A screen
 * calls nueva for an answer, adds a row and a record per player in the same order, and calls
 * cerrar after the last row; jugador then turns a picked row index back into its record. The list
 * is held weakly, so the row methods first check that it is still there.
 */
#include "accounts/ListaJugadores.h"

#include <utility>

#include "core/records/Amigo.h"
#include "frame/Alertas.h"
#include "frame/ListaPantalla.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"

engine::ui::ListView* ListaJugadores::nueva(const engine::Size& tamano, bool conFondo, AlElegir alElegir) {
    quitar();
    engine::ui::ListView* lista =
        ListaPantalla::crear(pantalla_, tamano, engine::Vec2(0, 90), std::move(alElegir), conFondo);
    lista_ = lista;
    return lista;
}

void ListaJugadores::quitar() {
    engine::ui::ListView* lista = lista_.get();
    // Cleared before the removal, so lista() already answers null while the rows are being taken
    // down.
    lista_ = nullptr;
    ListaPantalla::quitar(lista);
}

engine::ui::Button* ListaJugadores::fila(const std::string& nombre, float xNombre) {
    engine::ui::Button* fila = ListaPantalla::fila();
    ListaPantalla::nombre(fila, nombre, xNombre);
    if (engine::ui::ListView* lista = lista_.get()) lista->pushBackCustomItem(fila);
    return fila;
}

engine::ui::Button* ListaJugadores::filaAviso(const char* clave) {
    engine::ui::Button* fila = ListaPantalla::filaVacia(clave);
    if (engine::ui::ListView* lista = lista_.get()) lista->pushBackCustomItem(fila);
    return fila;
}

void ListaJugadores::cerrar(float yPie) {
    engine::ui::ListView* lista = lista_.get();
    if (!lista || lista->getItems().empty()) return;
    ListaPantalla::pie(lista->getItems().back(), yPie);
}

void ListaJugadores::vaciarJugadores() {
    pantalla_->vaciarAmigosInvitables();
}

void ListaJugadores::agregarJugador(Amigo* amigo) {
    if (amigo) pantalla_->amigosInvitables.push_back(amigo);
}

Amigo* ListaJugadores::jugador(long indice) const {
    const auto& amigos = pantalla_->amigosInvitables;
    // The sign is tested before the cast, which would turn -1 into a huge index; with 3 records, 0
    // to 2 pass and 3 gives null.
    if (indice < 0 || indice >= static_cast<long>(amigos.size())) return nullptr;
    return amigos[static_cast<std::size_t>(indice)];
}
