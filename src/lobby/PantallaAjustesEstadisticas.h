#pragma once

#include "frame/Alertas.h"

namespace engine {
class Scene;
class Sprite;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

// The lifetime totals of one player, the player's own (from the menu) or a friend's (from the
// friends list), as the game server gives them: games played, won and lost with the share of
// each in per cent, words solved and points. A share icon posts a screenshot of them. The way
// back is the menu for the player's own totals and the friends list for a friend's.
class PantallaAjustesEstadisticas : public Alertas {
public:
    static engine::Scene* createScene(int idUsuario);
    static PantallaAjustesEstadisticas* create(int idUsuario);
    bool init(int idUsuario);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The reply of the totals: draws them, or shows the reply's message.
    void recibirEstadisticas(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // The share of `parte` in `total` games as a whole per cent, truncated; "0" when the total
    // is 0 or less.
    static std::string porcentaje(long long parte, long long total);

    int getIdUsuario() const { return idUsuario; }

private:
    // To the menu for the player's own id, else to the friends list; the id the screen was
    // opened with decides.
    void volver();
    void compartir();

    int idUsuario = 0;
    engine::Sprite* btVolver = nullptr;
};
