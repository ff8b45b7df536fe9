/*
 * Lets a script check the recorded audio and deliver due notifications. The two checks only read
 * the recorder, return silently on a match and throw GameError with the expected and actual values
 * otherwise.
 */
#include "SoundScriptCommands.h"

#include <string>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/audio/RecordingAudioPlayer.h"
#include "platform/log/ToastPresenter.h"
#include "platform/notifications/FileNotificationService.h"

namespace inkvale {

void SoundScriptCommands::expectMusic(const RecordingAudioPlayer& audio, std::string_view file) {
    const std::string& playing = audio.music();
    // "none" is a keyword, not a file name: it passes only when the recorded music is empty.
    const bool silent = file == "none";
    if (silent ? !playing.empty() : playing != file) {
        throw GameError("expected " + std::string(file) + ", the music channel plays " +
                        (playing.empty() ? std::string("nothing") : playing));
    }
}

void SoundScriptCommands::expectSound(const RecordingAudioPlayer& audio, std::string_view file) {
    std::string last;
    for (const std::string& call : audio.calls()) {
        // Later effects overwrite earlier ones. The prefix is seven characters, so "effect
        // click.ogg" leaves "click.ogg".
        if (call.starts_with("effect ")) {
            last = call.substr(7);
        }
    }
    if (last != file) {
        throw GameError("expected " + std::string(file) + ", the last effect was " +
                        (last.empty() ? std::string("none") : last));
    }
}

void SoundScriptCommands::deliverNotifications() {
    // The pointer cast gives null for another kind of service, which becomes the script error
    // below.
    auto* service = dynamic_cast<FileNotificationService*>(&LocalNotificationService::current());
    if (service == nullptr) {
        throw GameError("the bound notification service keeps no schedule to deliver");
    }
    service->deliverDue(Binding<ToastPresenter>::bound());
}

}  // namespace inkvale
