#pragma once

#include <string>

#include "frame/Alertas.h"

namespace engine {
class Scene;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

// One of the four top lists, as the game server gives it: the player's own place and the
// number of ranked players, then one row per listed player with rank, name and value. Its share
// button posts a screenshot of the list to the player's social-network account. Its way back is
// the ranking menu.
class PantallaRanking : public Alertas {
public:
    // The kinds, in the order of the ranking menu.
    static constexpr int TIPO_GANADAS = 1;
    static constexpr int TIPO_PUNTOS = 2;
    static constexpr int TIPO_PANELES = 3;
    static constexpr int TIPO_PORCENTAJE = 4;

    // The text key that names a kind (the menu row and the list's title), the server action
    // that asks for it and the key of its value column. A kind out of range reads as the first.
    static const char* clave(int tipo);
    static const char* accion(int tipo);
    static const char* claveValor(int tipo);
    // A value as its column shows it: grouped by dots, with " %" for the share of games won.
    static std::string textoValor(int tipo, int valor);

    static engine::Scene* createScene(int tipo);
    static PantallaRanking* create(int tipo);
    virtual bool init(int tipo);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The reply of the top list: draws the whole list, or shows the reply's message.
    void recibirRanking(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    int getTipo() const { return tipo; }

private:
    void compartir();

    int tipo = TIPO_GANADAS;
};
