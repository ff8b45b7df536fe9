/*
 * Finds the player bound for the current process and holds volumes to 0..1.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/Binding.h"
#include "platform/Process.h"

namespace inkvale {

AudioPlayer::~AudioPlayer() = default;

AudioPlayer& AudioPlayer::current() {
    return Binding<AudioPlayer>::current();
}

bool AudioPlayer::isBound() {
    return Process::exists() && Binding<AudioPlayer>::bound() != nullptr;
}

float AudioPlayer::clampVolume(float volume) {
    // std::clamp would let NaN through, because comparisons with it are false.
    if (std::isnan(volume)) {
        return 0.0F;
    }
    return std::clamp(volume, 0.0F, 1.0F);
}

}  // namespace inkvale
