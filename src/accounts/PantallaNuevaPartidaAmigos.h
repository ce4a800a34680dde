#pragma once

#include <vector>

#include "accounts/EleccionRival.h"
#include "accounts/FormularioCuenta.h"
#include "accounts/ListaJugadores.h"
#include "frame/Alertas.h"
#include "frame/ToquesPantalla.h"
#include "platform/engine/base/Liveness.h"

class Usuario;

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Scene;
class Sprite;
class Touch;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

// The player's friends or enemies (blocked players), as the game server keeps them. A tap on a
// friend starts a game with that friend, turn-based or real time as EleccionRival::porTurnos
// says; each friend's row offers the chat, the friend's totals and deletion, each enemy's row
// deletion only; a delete is sent at once and the list is asked for anew. The row at the top
// leads to the user search that adds a friend or an enemy. The back icon and the back key lead
// to the friends and enemies menu (dondeVolver) or to the new-game menu. A failed list request
// is sent again up to 21 times before its message shows. While a popup is up (an alert, the
// chat) the screen's own touches wait, since popup buttons leave their touch to the screen.
class PantallaNuevaPartidaAmigos : public Alertas {
public:
    // Re-sends of a failed list request before its message shows.
    static constexpr int kReenvios = 21;

    static engine::Scene* createScene(bool soyAmigo, int dondeVolver);
    static PantallaNuevaPartidaAmigos* create(bool soyAmigo, int dondeVolver);
    ~PantallaNuevaPartidaAmigos() override;
    // No screen tag: coming back to the foreground here asks the Java side for nothing.
    virtual bool init(bool soyAmigo, int dondeVolver);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The reply of the list request.
    void recibirListaAmigosNuevaPartida(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // The end of a row's selection: a game with that friend, unless the touch began on an icon.
    void selectedAmigoNuevaPartida(long indice);

    bool getSoyAmigo() const { return soyAmigo_; }
    bool getDondeVolver() const { return dondeVolver_; }
    engine::ui::ListView* getLista() const { return lista_.lista(); }

private:
    PantallaNuevaPartidaAmigos();
    friend class CreacionPantalla;

    void construir();
    void pedirLista();
    void mostrarLista(const Usuario& respuesta);
    // The icon listener: it never claims the touch, so that the list sees it too.
    bool onTouchIcono(engine::Touch* touch, engine::Event* event);
    engine::Sprite* ponerIcono(engine::Node* fila, const char* imagen, float x, int idUsuario,
                               std::vector<engine::Sprite*>& iconos);
    void borrar(int idUsuario);
    void volver() const;

    bool soyAmigo_ = true;
    bool dondeVolver_ = false;
    Reintentos reintentos_{kReenvios};
    // The icons of the rows, each tagged with its row's user id. Retained.
    std::vector<engine::Sprite*> iconosBorrar_;
    std::vector<engine::Sprite*> iconosChat_;
    std::vector<engine::Sprite*> iconosEstadisticas_;
    // The touch now under way began on a row's icon: its row selection is ignored.
    bool marcaIcono_ = false;
    int toqueMarcado_ = -1;
    engine::EventListenerTouchOneByOne* listenerIconos_ = nullptr;
    ListaJugadores lista_;
    EleccionRival rival_;
    ToquesPantalla toques_;
};
