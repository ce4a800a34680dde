#pragma once

#include <string>
#include <vector>

namespace engine {

// Sound effects. There is no sound device here: every play is recorded (and logged), so tests
// can check what was played and the host stays silent.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    struct Play {
        int id;            // INVALID_AUDIO_ID when the file was not found
        std::string file;  // as the caller named it
        bool loop;
        float volume;
    };

    // Plays the file once (or looping) at the volume, from 0 to 1. A file that is not among the
    // assets is reported in the log and gives INVALID_AUDIO_ID; the call is recorded either way.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    static void stop(int audioId);
    static void stopAll();

    // Every play call in order, and the ids stopped.
    static const std::vector<Play>& getPlays();
    static const std::vector<int>& getStopped();
    static void clearRecord();

private:
    struct Record {
        std::vector<Play> plays;
        std::vector<int> stopped;
        int nextId = 1;
    };
    static Record& record();
};

}  // namespace engine
