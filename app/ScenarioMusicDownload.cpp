/*
 * Turns a track request into a bundle load whose callback plays the clip. playMusic leaves the
 * name in wanted_ and play reads it only when a bundle arrives, so overlapping loads look up the
 * latest name.
 */
#include "ScenarioMusicDownload.h"

#include <exception>

#include "platform/audio/AudioPlayer.h"
#include "platform/log/SimpleLogger.h"
#include "platform/resources/AudioClipHandle.h"
#include "server/AssetLoader.h"
#include "server/MusicBundle.h"

namespace inkvale {

ScenarioMusicDownload::ScenarioMusicDownload(GameLoop& loop, AssetLoader& assets)
    : assets_(assets), routines_(loop) {}

void ScenarioMusicDownload::playMusic(std::string_view musicName) {
    if (musicName.empty()) {
        SimpleLogger::Error("Wrong name of clip: " + std::string(musicName));
        return;
    }
    // Set before the start, so the callback finds the new name however soon it runs.
    wanted_ = musicName;
    try {
        routines_.start(
            assets_.loadBackgroundMusic([this](const MusicBundle& bundle) { play(bundle); }));
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during playing clip with name: " + wanted_, failure);
    }
}

void ScenarioMusicDownload::play(const MusicBundle& bundle) const {
    const std::string* clip = bundle.clip(wanted_);
    // Returning before stopMusic leaves the current music playing when the track is missing.
    if (clip == nullptr) {
        SimpleLogger::Error("The music bundle has no track " + wanted_);
        return;
    }
    // The bundle's checks let in only OGG ("OggS") and WAV clips.
    const AudioFormat format = clip->starts_with("OggS") ? AudioFormat::Ogg : AudioFormat::Wav;
    // For wanted_ "theme", a clip starting with "OggS" is named "theme.ogg", any other
    // "theme.wav".
    const AudioClipHandle handle{wanted_ + (format == AudioFormat::Ogg ? ".ogg" : ".wav"), format,
                                 *clip};
    try {
        AudioPlayer& player = AudioPlayer::current();
        player.stopMusic();
        player.playMusic(handle);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during playing clip with name: " + wanted_, failure);
    }
}

}  // namespace inkvale
