/*
 * Keeps one background track on the music channel and plays effects beside it. playMusic()
 * remembers a name, fetches the music bundle or uses the held one, and hands the clip to a routine
 * that puts it on the channel a frame later. A frame callback does the first start, then keeps the
 * channel in step with the volume. channelTrack_ is the track that should be heard, so it stays
 * held while the volume is zero and can be played once it rises.
 */
#include "extras/MusicControl.h"

#include <exception>
#include <utility>

#include "catalogue/Settings.h"
#include "platform/Binding.h"
#include "platform/Process.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/RoutineWait.h"
#include "platform/resources/Resources.h"
#include "server/MusicBundle.h"

namespace inkvale {

namespace {

// A bundle's clip as the player takes it; the bundle's checks let in only OGG ("OggS") and
// WAV clips.
AudioClipHandle bundleClip(const std::string& name, const std::string& bytes) {
    // The name gets the matching ending: "storm" with OGG bytes becomes "storm.ogg".
    const AudioFormat format = bytes.starts_with("OggS") ? AudioFormat::Ogg : AudioFormat::Wav;
    return AudioClipHandle{name + (format == AudioFormat::Ogg ? ".ogg" : ".wav"), format, bytes};
}

}  // namespace

MusicControl::MusicControl(GameLoop& loop, BundleRequest requestBundle)
    : loop_(loop), requestBundle_(std::move(requestBundle)), routines_(loop) {
    // The opening theme waits for the first frame instead of playing during construction. The
    // callback captures this, so the destructor has to remove it.
    frameCallback_ = loop_.onFrame([this] {
        if (!started_) {
            start();
        }
        followMusicVolume();
    });
}

MusicControl::~MusicControl() {
    loop_.remove(frameCallback_);
}

// Null when there is no process or no bound control, so callers must check the result.
MusicControl* MusicControl::instance() {
    return Process::exists() ? Binding<MusicControl>::bound() : nullptr;
}

void MusicControl::start() {
    started_ = true;
    playMainBackgroundTheme(MAIN_BCKGR_PATH);
}

void MusicControl::setMusicVolume(float volume) {
    try {
        AudioPlayer::current().setMusicVolume(volume);
        // Applied at once, so a volume of zero stops the track within this call, not on the next
        // frame.
        followMusicVolume();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during changing the music volume", failure);
    }
}

void MusicControl::setSoundVolume(float volume) {
    try {
        AudioPlayer::current().setEffectsVolume(volume);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during changing the sounds volume", failure);
    }
}

// Reads 0 until the first frame has run start(), and whenever no player is bound.
float MusicControl::getMusicVolume() const {
    return started_ && AudioPlayer::isBound() ? AudioPlayer::current().musicVolume() : 0.0F;
}

float MusicControl::getEffectsVolume() const {
    return started_ && AudioPlayer::isBound() ? AudioPlayer::current().effectsVolume() : 0.0F;
}

void MusicControl::playSound(std::string_view path) {
    try {
        // A copy: the player may keep the clip past a rebind of the resources.
        const AudioClipHandle clip = Resources::current().audio(path);
        AudioPlayer& player = AudioPlayer::current();
        // Effects do not overlap: a new one cuts off the one before.
        player.stopEffect();
        player.playEffect(clip);
    } catch (const std::exception& failure) {
        SimpleLogger::Log(std::string("Sound play problem: ") + failure.what());
    }
}

void MusicControl::playMainBackgroundTheme(std::string_view path) {
    try {
        putOnMusicChannel(Resources::current().audio(path));
    } catch (const std::exception& failure) {
        SimpleLogger::Log(std::string("Background play problem: ") + failure.what());
    }
}

void MusicControl::playDefaultMusic(bool force) {
    if (force || !isMusicPlaying()) {
        playMainBackgroundTheme(Settings::PATH_TO_DEFAULT_BACKGROUND_MUSIC);
    }
}

void MusicControl::playMusic(std::string_view name) {
    if (name.empty()) {
        SimpleLogger::Error("Wrong name of clip: " + std::string(name));
        return;
    }
    // Stored before the bundle is asked for, because playMusicFromBundle() takes the name from
    // this field. If "a" and then "b" are requested before the bundle arrives, both arrivals look
    // up "b".
    currentBackgroundMusicName_ = name;
    try {
        if (scenarioBackgroundMusicAB_ == nullptr) {
            // Fills the wait for the bundle; without force, music that is already playing goes on.
            playDefaultMusic(false);
            routines_.start(
                requestBundle_([this](const MusicBundle& bundle) { playMusicFromBundle(bundle); }));
        } else {
            // Held for the frame until its clip goes on: a copy keeps it alive across a
            // second arrival in the meantime.
            const std::shared_ptr<const MusicBundle> bundle = scenarioBackgroundMusicAB_;
            playMusicFromBundle(*bundle);
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during playing clip with name: " + std::string(name), failure);
    }
}

void MusicControl::playMusicFromBundle(const MusicBundle& bundle) {
    // A bundle that arrives from the request is copied, so it can be held past the callback. The
    // one playMusic() passes back in has the same address as the held one and is not copied again.
    if (scenarioBackgroundMusicAB_.get() != &bundle) {
        scenarioBackgroundMusicAB_ = std::make_shared<const MusicBundle>(bundle);
    }
    const std::string* bytes = scenarioBackgroundMusicAB_->clip(currentBackgroundMusicName_);
    if (bytes == nullptr) {
        // Nothing to play: the default track (or whatever plays) goes on.
        SimpleLogger::Error("Error during playing clip with name: " + currentBackgroundMusicName_ +
                            ": the music bundle has no such track");
        // Dropping the bundle makes the next playMusic() request it afresh.
        scenarioBackgroundMusicAB_.reset();
        return;
    }
    routines_.start(playAfterOneFrame(bundleClip(currentBackgroundMusicName_, *bytes)));
}

// The clip is taken by value so that it lives in the coroutine's own frame across the wait; a
// reference to the caller's temporary would dangle after nextFrame().
Routine MusicControl::playAfterOneFrame(AudioClipHandle clip) {
    co_await nextFrame();
    // Released, the clip kept: the next scenario shown asks the loader (its cache) again.
    scenarioBackgroundMusicAB_.reset();
    try {
        putOnMusicChannel(std::move(clip));
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during playing clip with name: " + currentBackgroundMusicName_,
                            failure);
    }
}

void MusicControl::putOnMusicChannel(AudioClipHandle clip) {
    AudioPlayer& player = AudioPlayer::current();
    player.stopMusic();
    channelTrack_ = std::move(clip);
    // At zero volume the track is held but not started; followMusicVolume() starts it when the
    // volume rises.
    if (player.musicVolume() > 0.0F) {
        try {
            player.playMusic(*channelTrack_);
        } catch (...) {
            // A track that cannot play is not held: it counts as no music.
            channelTrack_.reset();
            // Passed on so that the caller logs it with its own message.
            throw;
        }
    }
}

void MusicControl::followMusicVolume() {
    if (!AudioPlayer::isBound()) {
        return;
    }
    AudioPlayer& player = AudioPlayer::current();
    if (player.musicVolume() <= 0.0F) {
        if (player.isMusicPlaying()) {
            player.stopMusic();
        }
        return;
    }
    // Covers both a volume raised from zero and a track the player no longer reports as playing:
    // in either case the held track is started again.
    if (channelTrack_ && !player.isMusicPlaying()) {
        try {
            player.playMusic(*channelTrack_);
        } catch (const std::exception& failure) {
            // A track that cannot play is let go, so it is not tried on every frame.
            SimpleLogger::Log(std::string("Background play problem: ") + failure.what());
            channelTrack_.reset();
        }
    }
}

}  // namespace inkvale
