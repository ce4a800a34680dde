/*
 * Keeps a log of play and stop requests in one shared record instead of producing sound. Plays of
 * found files get increasing ids, and stopping appends the id to a second list while the play
 * entry stays.
 */
#include "platform/engine/audio/AudioEngine.h"

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "platform/engine/io/FileUtils.h"

namespace engine {

AudioEngine::Record& AudioEngine::record() {
    static Record instance;
    return instance;
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    int id = INVALID_AUDIO_ID;
    if (FileUtils::getInstance().isFileExist(file)) {
        id = record().nextId++;
        log("audio: play %s%s volume %.2f", file.c_str(), loop ? " looping" : "", volume);
    } else {
        log("audio: sound file %s not found", file.c_str());
    }
    record().plays.push_back({id, file, loop, volume});
    return id;
}

void AudioEngine::stop(int audioId) {
    if (audioId != INVALID_AUDIO_ID) record().stopped.push_back(audioId);
}

void AudioEngine::stopAll() {
    // Ids already in the stopped list are skipped, so a repeated call adds nothing. Stopping
    // appends to the other list, so this loop over the plays stays valid.
    for (const Play& play : record().plays) {
        const auto& stopped = record().stopped;
        if (play.id != INVALID_AUDIO_ID && std::find(stopped.begin(), stopped.end(), play.id) == stopped.end()) {
            stop(play.id);
        }
    }
}

const std::vector<AudioEngine::Play>& AudioEngine::getPlays() {
    return record().plays;
}

const std::vector<int>& AudioEngine::getStopped() {
    return record().stopped;
}

void AudioEngine::clearRecord() {
    // The id counter is not reset, so ids from before the clear are not handed out again.
    record().plays.clear();
    record().stopped.clear();
}

}  // namespace engine
