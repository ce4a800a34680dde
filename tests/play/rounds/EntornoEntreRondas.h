#pragma once

#include <string>
#include <vector>

#include "play/boards/EntornoJuegoBase.h"

class PantallaPartidaAuto;
class PantallaPartidaLive;
class PartidaLive;

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace torvi_test {

// The tests of the screens between the rounds: game records of a round with the points and
// words of the rounds before it, the real-time screen opened with the app and leo in a room,
// the bot screen opened against the bot "lia" (account 31), and readings of what they show.
class EntornoEntreRondas : public EntornoJuegoBase {
protected:
    struct Partida {
        int ronda = 1;
        std::vector<int> mios;
        std::vector<int> suyos;
        std::vector<std::string> palabras;
        std::string idioma = "es";
        std::string idFB;
        std::string orden;
        int idPartida = 123;
    };

    void SetUp() override;

    // The record of the game against leo (id 9) as the board hands it on; the caller releases it.
    static PartidaLive* registro(const Partida& partida, const std::string& nombre = "leo", int idRival = 9);
    // The app connected and seated with leo in a new room (leo first unless `appPrimero`), then
    // the screen, with a new client (what an earlier screen left the last one doing is gone).
    PantallaPartidaLive* abrirLive(const Partida& partida, bool appPrimero = false);
    // The bot screen for a record against "lia"; the client is not looked at.
    PantallaPartidaAuto* abrirAuto(const Partida& partida);

    // The label the screen has at that point (its own labels only), or null.
    static engine::Label* etiquetaEn(float x, float y);
    // The text of the popup's text key, as the table gives it.
    static std::string textoDe(const std::string& clave) { return texto(clave); }
    // The events of that code the app raised (the removals from the room's cache left out).
    std::size_t eventos(int codigo) const;
    // Frames until the app's client has a road installed (the rematch or the rejoin); at most
    // one second.
    static void hastaElCamino();
    // Accepts the question or closes the alert up (its green button, not the play button),
    // and the 0.2 s after.
    static void pulsarVerde();
};

}  // namespace torvi_test
