#pragma once

// The game's sound effects. Each one plays only while the sound setting (BDLocal::BD_LOCAL_SONIDO)
// is on, read at every call; it plays its file once, not looping, at full volume. A play cannot
// be stopped and nothing is kept of it. The game has no music.
class Sonidos {
public:
    Sonidos() = delete;

    // A keyboard key of the live or bot board, or a game row of a list, was touched.
    static void sonarItemListaTocado();
    // The opponent solved the word.
    static void sonarPanelPerdido();
    // The player solved the word.
    static void sonarPanelGanado();
    // A joker was won.
    static void sonarComodinConseguido();
    // Points were taken with the steal joker.
    static void sonarRobarPuntos();
    // Points were scored for letters.
    static void sonarPuntos();

private:
    static void sonar(const char* fichero);
};
