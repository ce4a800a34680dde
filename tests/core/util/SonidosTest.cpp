/*
 * Checks that sound effects obey the stored sound setting and play the right file. The tests
 * switch the setting through the local store, call the effects, and read what the audio engine
 * recorded. One table of functions and files drives both the silent and the audible case.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/store/BDLocal.h"
#include "core/util/Sonidos.h"
#include "platform/engine/audio/AudioEngine.h"
#include "support/WidgetDriver.h"

namespace {

// A new effect needs a row here to be covered by both the silent and the audible test.
const std::pair<void (*)(), const char*> kEffects[] = {
    {&Sonidos::sonarItemListaTocado, "sonido/item_lista_tocado.mp3"},
    {&Sonidos::sonarPanelPerdido, "sonido/panel_perdido.mp3"},
    {&Sonidos::sonarPanelGanado, "sonido/panel_ganado.mp3"},
    {&Sonidos::sonarComodinConseguido, "sonido/comodin_conseguido.mp3"},
    {&Sonidos::sonarRobarPuntos, "sonido/yeah.mp3"},
    {&Sonidos::sonarPuntos, "sonido/puntos.mp3"},
};

void playAll() {
    for (const auto& [play, file] : kEffects) play();
}

TEST(Sonidos, NothingPlaysWhileTheSoundSettingIsOffOrUnset) {
    playAll();  // never stored: reads false
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    playAll();
    EXPECT_TRUE(torvi_test::playedSounds().empty());
}

TEST(Sonidos, EachEffectPlaysItsFileOnceWithoutLoopAtFullVolume) {
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    for (const auto& [play, file] : kEffects) {
        // The record builds up over calls, so it is emptied before each effect; otherwise the
        // second one would find two plays.
        engine::AudioEngine::clearRecord();
        play();
        const auto& plays = engine::AudioEngine::getPlays();
        ASSERT_EQ(plays.size(), 1u) << file;
        EXPECT_EQ(plays[0].file, file);
        EXPECT_FALSE(plays[0].loop) << file;
        EXPECT_FLOAT_EQ(plays[0].volume, 1.0f) << file;
        EXPECT_NE(plays[0].id, engine::AudioEngine::INVALID_AUDIO_ID) << file << " is among the build's assets";
    }
    EXPECT_TRUE(engine::AudioEngine::getStopped().empty());
}

TEST(Sonidos, TheSettingIsReadAtEveryCall) {
    // The setting is still unset, so this call is silent; only the second and fourth calls reach
    // the expected list.
    Sonidos::sonarPuntos();
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    Sonidos::sonarPuntos();
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    Sonidos::sonarRobarPuntos();
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    Sonidos::sonarRobarPuntos();
    EXPECT_EQ(torvi_test::playedSounds(), (std::vector<std::string>{"sonido/puntos.mp3", "sonido/yeah.mp3"}));
}

}  // namespace
