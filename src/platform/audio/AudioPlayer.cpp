#include "platform/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

namespace {

// The Process slot holding the bound player.
struct BoundAudioPlayer {
    AudioPlayer* player = nullptr;
};

}  // namespace

AudioPlayer::~AudioPlayer() {
    // A player going away must not stay reachable from the process that knew it.
    if (Process::exists()) {
        BoundAudioPlayer& bound = Process::current().state<BoundAudioPlayer>();
        if (bound.player == this) {
            bound.player = nullptr;
        }
    }
}

AudioPlayer& AudioPlayer::current() {
    AudioPlayer* player = Process::current().state<BoundAudioPlayer>().player;
    if (player == nullptr) {
        throw GameError("No audio player is bound in this process");
    }
    return *player;
}

bool AudioPlayer::isBound() {
    return Process::exists() && Process::current().state<BoundAudioPlayer>().player != nullptr;
}

void AudioPlayer::bind(AudioPlayer& player) {
    Process::current().state<BoundAudioPlayer>().player = &player;
}

void AudioPlayer::unbind() {
    Process::current().state<BoundAudioPlayer>().player = nullptr;
}

float AudioPlayer::clampVolume(float volume) {
    if (std::isnan(volume)) {
        return 0.0F;
    }
    return std::clamp(volume, 0.0F, 1.0F);
}

}  // namespace inkvale
