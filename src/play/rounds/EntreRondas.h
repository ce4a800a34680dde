#pragma once

#include <functional>

namespace engine {
class Node;
}

// What the screens between the rounds of a real-time game (PantallaPartidaLive) and of a bot
// game (PantallaPartidaAuto) share, drawn and handled alike on both: the language flag, the
// opponent's name, the score table of the rounds played with its totals, the play button, the
// state of the game by its round (the bottom buttons hidden before the last round, the
// full-screen ad preloaded before round 4, the result and the ad once the game is over), the
// touches of the buttons and round words, and the back key.
//
// Each screen gives what differs: what its play button does, and what it does besides at the
// end of the game (the real-time screen leaves its room). Both screens grant it their
// inherited members (friend), and it is instantiated for the two of them only.
class EntreRondas {
public:
    EntreRondas() = delete;

    // Draws the screen's part after the common layout of PantallaPartidaBase, in this order:
    // `antesDelRival` (what the screen puts there first), the flag, the opponent's name and
    // avatar (`conFoto`: the social picture when the record has a usable social id, else
    // always the letter avatar), the four rows, the totals, the play button, the state of the
    // game by its round and the title, then the touches. The record is the screen's.
    template <class Pantalla>
    static void poner(Pantalla& pantalla, bool conFoto, const std::function<void()>& antesDelRival);

    // The back button: at game over the main screen, otherwise the question "salir_partida"
    // ("ABANDONAR").
    template <class Pantalla>
    static void atras(Pantalla& pantalla);

    // The back key: with no popup, no loading indicator and touches accepted, the back button's
    // action ("ATRAS"); otherwise ("CANCEL"), when neither the loading indicator nor the
    // full-screen ad holds the screen, the popup up closes as its cancel button closes it. No
    // banner message goes to the Java side: these screens have none.
    template <class Pantalla>
    static void instalarTeclaAtras(Pantalla& pantalla);

    // The texts and pictures of the result by the two totals: "%d - %d", the picture and the
    // title key.
    struct Resultado {
        const char* imagen;
        const char* titulo;
    };
    static Resultado resultado(int propio, int rival);
};
