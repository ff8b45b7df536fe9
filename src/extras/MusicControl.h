#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/loop/GameLoop.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/resources/AudioClipHandle.h"

namespace inkvale {

class AudioPlayer;
class MusicBundle;

// The game's two audio channels on the bound AudioPlayer: the looping music (the menu
// theme at start, each scenario's own track from the downloaded music bundle, the default
// track while the bundle is not at hand) and the one-shot effects (clicks, the page).
//
// One controller serves the run: app/ makes it and binds it with a Binding<MusicControl>;
// the button attachers and the award popup reach it through instance(). It starts on the
// first frame after it is made (the player is bound by then) and plays the menu theme.
//
// The music channel always holds the last track asked for. While the music volume is 0 the
// player plays no music at all; the held track starts again once the volume is raised, so a
// player who turned the music off never has a track decoded for nothing.
class MusicControl {
public:
    static constexpr std::string_view MAIN_BCKGR_PATH = "Sound/Menu/menu_bckgr_loop";
    static constexpr std::string_view MIGHT_CLICK_SOUND_PATH =
        "Sound/Menu/buttons/might_button_blick";
    static constexpr std::string_view HARD_CLICK_SOUND_PATH =
        "Sound/Menu/buttons/hard_button_click";
    static constexpr std::string_view PAGE_SLIP_SOUND = "Sound/Quests/page_slip";
    static constexpr std::string_view AWARD_SOUND_PATH = "Sound/Award/award_sound";

    // Starts a download of the music bundle that calls back only on success (the asset
    // loader's loadBackgroundMusic in the game).
    using BundleRequest = std::function<Routine(std::function<void(const MusicBundle&)>)>;

    MusicControl(GameLoop& loop, BundleRequest requestBundle);
    ~MusicControl();
    MusicControl(const MusicControl&) = delete;
    MusicControl& operator=(const MusicControl&) = delete;

    // The controller bound in the current Process, or null.
    static MusicControl* instance();

    // Channel volumes, 0 to 1. The getters give 0 until the controller has started.
    void setMusicVolume(float volume);
    void setSoundVolume(float volume);
    [[nodiscard]] float getMusicVolume() const;
    [[nodiscard]] float getEffectsVolume() const;

    // The clip at the path on the effects channel, cutting off one still playing. A failure
    // writes "Sound play problem: " + message to the engine's log.
    void playSound(std::string_view path);
    void playMightClick() { playSound(MIGHT_CLICK_SOUND_PATH); }
    void playHardClick() { playSound(HARD_CLICK_SOUND_PATH); }
    void playPageSlipSound() { playSound(PAGE_SLIP_SOUND); }

    // Stops the music and plays the clip at the path on the music channel; a failure writes
    // "Background play problem: " + message to the engine's log.
    void playMainBackgroundTheme(std::string_view path);
    // The default track, when forced or while the channel holds no track.
    void playDefaultMusic(bool force);
    // The scenario's track: from the bundle when it is at hand, else the default track
    // (unless music plays already) while the bundle is asked for. An empty name logs the
    // error "Wrong name of clip: " and changes nothing.
    void playMusic(std::string_view name);
    // The completion of the bundle download: plays the track wanted when it arrives, one
    // frame later, and lets the bundle go.
    void playMusicFromBundle(const MusicBundle& bundle);

    [[nodiscard]] bool started() const { return started_; }
    // Whether the music channel holds a track (it plays unless the volume is 0).
    [[nodiscard]] bool isMusicPlaying() const { return channelTrack_.has_value(); }
    [[nodiscard]] const std::string& currentBackgroundMusicName() const {
        return currentBackgroundMusicName_;
    }
    [[nodiscard]] bool isBundleLoaded() const { return scenarioBackgroundMusicAB_ != nullptr; }

private:
    void start();
    void putOnMusicChannel(AudioClipHandle clip);
    // Plays or silences the held track as the music volume says.
    void followMusicVolume();
    Routine playAfterOneFrame(AudioClipHandle clip);

    GameLoop& loop_;
    BundleRequest requestBundle_;
    bool started_ = false;
    std::optional<AudioClipHandle> channelTrack_;
    std::string currentBackgroundMusicName_;
    std::shared_ptr<const MusicBundle> scenarioBackgroundMusicAB_;
    GameLoop::CallbackId frameCallback_ = 0;
    // Last, so no routine outlives what it calls back into.
    RoutineRunner routines_;
};

}  // namespace inkvale
