/*
 * Plays the award sound once when its behaviour starts, at the current effects volume.
 */
#include "extras/AwardSoundPlayOnAppear.h"

#include <exception>

#include "extras/MusicControl.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/log/SimpleLogger.h"
#include "platform/resources/Resources.h"

namespace inkvale {

void AwardSoundPlayOnAppear::start() {
    try {
        const MusicControl* music = MusicControl::instance();
        // A missing controller counts as volume 0, so the check below returns before the sound
        // resource is requested.
        const float volume = music != nullptr ? music->getEffectsVolume() : 0.0F;
        if (volume <= 0.0F) {
            return;
        }
        AudioPlayer::current().playOneShot(
            Resources::current().audio(MusicControl::AWARD_SOUND_PATH), volume);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Award sound play error. ", failure);
    }
}

}  // namespace inkvale
