/*
 * Plays short effects: each public method only names its file, and all of them go through sonar,
 * the one place that checks the sound setting.
 */
#include "core/util/Sonidos.h"

#include "core/store/BDLocal.h"
#include "platform/engine/audio/AudioEngine.h"

void Sonidos::sonar(const char* fichero) {
    // Checked before the play starts, so switching sound off does not cut an effect already
    // running.
    if (!BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO)) return;
    engine::AudioEngine::play2d(fichero, false, 1.0f);
}

void Sonidos::sonarItemListaTocado() {
    sonar("sonido/item_lista_tocado.mp3");
}

void Sonidos::sonarPanelPerdido() {
    sonar("sonido/panel_perdido.mp3");
}

void Sonidos::sonarPanelGanado() {
    sonar("sonido/panel_ganado.mp3");
}

void Sonidos::sonarComodinConseguido() {
    sonar("sonido/comodin_conseguido.mp3");
}

void Sonidos::sonarRobarPuntos() {
    sonar("sonido/yeah.mp3");
}

void Sonidos::sonarPuntos() {
    sonar("sonido/puntos.mp3");
}
