/*
 * Plays one sound that exists and one that does not, then checks the returned ids, the log, the
 * record of plays and what stopAll stops.
 */
#include <gtest/gtest.h>

#include "platform/engine/PictureAssets.h"
#include "platform/engine/audio/AudioEngine.h"
#include "support/LogCapture.h"
#include "support/WidgetDriver.h"

using engine::AudioEngine;

TEST(AudioEngine, RecordsEveryPlayAndReportsAMissingFile) {
    PictureAssets assets;
    assets.file("sonido/puntos.mp3");
    torvi_test::LogCapture log;

    // Passing the name alone leaves loop at false and volume at 1, as checked below.
    int id = AudioEngine::play2d("sonido/puntos.mp3");
    EXPECT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("sonido/none.mp3", true, 0.5f), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(log.contains("sound file sonido/none.mp3 not found"));

    // The failed play is recorded too. The assertion guards the indexing that follows.
    ASSERT_EQ(AudioEngine::getPlays().size(), 2u);
    const AudioEngine::Play& first = AudioEngine::getPlays()[0];
    EXPECT_EQ(first.file, "sonido/puntos.mp3");
    EXPECT_FALSE(first.loop);
    EXPECT_EQ(first.volume, 1.0f);
    EXPECT_TRUE(AudioEngine::getPlays()[1].loop);
    EXPECT_EQ(AudioEngine::getPlays()[1].volume, 0.5f);
    EXPECT_EQ(torvi_test::playedSounds(), (std::vector<std::string>{"sonido/puntos.mp3", "sonido/none.mp3"}));

    AudioEngine::stopAll();
    // The missing file never got a valid id, so there is just one to stop.
    EXPECT_EQ(AudioEngine::getStopped(), std::vector<int>{id});
}
