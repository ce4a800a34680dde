#pragma once

#include "accounts/EleccionRival.h"
#include "accounts/FormularioCuenta.h"
#include "accounts/ListaJugadores.h"
#include "frame/Alertas.h"
#include "frame/ToquesPantalla.h"

namespace engine {
class Scene;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
namespace ui {
class EditBox;
}
}  // namespace engine

// Finds players by name ("buscar_posibles_amigos") and lists them. In new-game mode the picked
// player becomes the opponent of a new game (EleccionRival); in list mode the player is added
// to the friends (`amigo`) or the enemies at once and the list of that kind comes back. A search
// text of 2 bytes or less after trimming is refused with an alert; a failed search leaves one
// row that cannot be picked. The search box is hidden before every alert of this screen and
// shown again when the alert closes.
class PantallaNuevaPartidaBuscarUsu : public Alertas {
public:
    // The shortest search text, in bytes after trimming.
    static constexpr std::size_t kMinimoBusqueda = 3;

    // `valor`: the friend and enemy list's dondeVolver, handed back to it by the back icon.
    static engine::Scene* createScene(bool amigo, bool nuevaPartida, int valor);
    static PantallaNuevaPartidaBuscarUsu* create(bool amigo, bool nuevaPartida, int valor);
    // No screen tag: coming back to the foreground here asks the Java side for nothing.
    bool init(bool amigo, bool nuevaPartida, int valor);

    // The search box comes back when an alert of this screen closes.
    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The reply of the search.
    void mostrarUsuariosBuscados(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // The end of a row's selection: the picked player by the mode.
    void selectedUsuarioBuscado(long indice);

    bool getAmigo() const { return amigo_; }
    bool getNuevaPartida() const { return nuevaPartida_; }
    int getValor() const { return valor_; }
    engine::ui::EditBox* getCampoBusqueda() const { return campo_; }
    engine::ui::ListView* getLista() const { return lista_.lista(); }

private:
    PantallaNuevaPartidaBuscarUsu();
    friend class CreacionPantalla;

    void construir();
    void buscar();
    // The back icon hands the list back `valor`, the back key 1.
    void volver(int dondeVolver) const;

    bool amigo_ = true;
    bool nuevaPartida_ = true;
    int valor_ = 0;
    engine::ui::EditBox* campo_ = nullptr;
    CamposFormulario campos_;
    ListaJugadores lista_;
    EleccionRival rival_;
    ToquesPantalla toques_;
};
