#pragma once

#include <string_view>

namespace inkvale {

class RecordingAudioPlayer;

// The automation script's checks of what a headless run would be heard playing, and its
// delivery of the due local notifications. Each throws a GameError to fail the command,
// saying what it saw.
class SoundScriptCommands {
public:
    // `music FILE`: the music channel plays the clip of that file ("none": no music).
    static void expectMusic(const RecordingAudioPlayer& audio, std::string_view file);
    // `sound FILE`: the last effect asked for was the clip of that file.
    static void expectSound(const RecordingAudioPlayer& audio, std::string_view file);
    // `notifications deliver`: the bound desktop service delivers what is due.
    static void deliverNotifications();
};

}  // namespace inkvale
