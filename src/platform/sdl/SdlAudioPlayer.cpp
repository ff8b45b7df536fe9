#include "platform/sdl/SdlAudioPlayer.h"

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/GameError.h"
#include "platform/LogSink.h"

namespace inkvale {

namespace {

// The mixer channel kept for the effects channel; one-shots share the others, tagged.
constexpr int EFFECTS_CHANNEL = 0;
constexpr int ONE_SHOT_TAG = 1;

// SDL_mixer is one per program.
bool gPlayerOpen = false;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(AudioPlayer::clampVolume(volume) * MIX_MAX_VOLUME));
}

std::string sdlError() {
    const char* error = SDL_GetError();
    return error != nullptr && *error != '\0' ? std::string(error) : std::string("no SDL error");
}

const char* formatName(AudioFormat format) {
    return format == AudioFormat::Ogg ? "OGG" : "WAV";
}

// A read-only stream over a clip's bytes; they must outlive what reads them.
SDL_RWops* streamOver(const AudioClipHandle& clip, const std::string& bytes) {
    if (bytes.empty()) {
        throw GameError("The audio clip " + clip.file + " is empty");
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw GameError("The audio clip " + clip.file + " is too large to play (" +
                        std::to_string(bytes.size()) + " bytes)");
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        throw GameError("Cannot read the audio clip " + clip.file + ": " + sdlError());
    }
    return stream;
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

}  // namespace

struct SdlAudioPlayer::Clips {
    // A decoded effect and the hash of the bytes it came from.
    struct Chunk {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
        std::size_t sourceHash = 0;
    };
    // Streamed music reads its bytes while it plays, so they live here with it.
    struct Music {
        // Held by pointer so the stream's view of them survives moves.
        std::unique_ptr<std::string> bytes;
        std::unique_ptr<Mix_Music, MusicDeleter> music;
    };

    // The decoded clip, decoding it when it is new or its bytes changed.
    Mix_Chunk& chunk(const AudioClipHandle& clip);
    Mix_Music& track(const AudioClipHandle& clip);

    std::map<std::string, Chunk, std::less<>> chunks;
    std::map<std::string, Music, std::less<>> music;
};

SdlAudioPlayer::SdlAudioPlayer(LogSink& log) : SdlAudioPlayer(log, Options{}) {}

SdlAudioPlayer::SdlAudioPlayer(LogSink& log, const Options& options)
    : log_(log), voices_(options.voices), clips_(std::make_unique<Clips>()) {
    if (gPlayerOpen) {
        throw GameError("A second SDL audio player cannot open while one is open");
    }
    if (options.voices < 2) {
        throw GameError("The SDL audio player needs at least 2 voices, got " +
                        std::to_string(options.voices));
    }
    if (!options.driver.empty()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
    }
    std::string failure;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = "SDL audio did not start: " + sdlError();
    } else {
        sdlAudioStarted_ = true;
        // OGG support may be missing from a mixer build; WAV needs nothing. A missing
        // decoder shows as a decode error naming the clip.
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.chunkFrames) != 0) {
            failure = "no audio device opened: " + sdlError();
        }
    }
    if (!failure.empty()) {
        silent_ = true;
        log_.error("Sound is off, the game runs silent: " + failure);
    } else {
        Mix_AllocateChannels(voices_);
        Mix_ReserveChannels(1);
        Mix_GroupChannels(EFFECTS_CHANNEL + 1, voices_ - 1, ONE_SHOT_TAG);
    }
    gPlayerOpen = true;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!silent_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        clips_.reset();
        Mix_CloseAudio();
    }
    clips_.reset();
    if (sdlAudioStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    gPlayerOpen = false;
}

std::size_t SdlAudioPlayer::cachedClipCount() const {
    return clips_->chunks.size() + clips_->music.size();
}

Mix_Chunk& SdlAudioPlayer::Clips::chunk(const AudioClipHandle& clip) {
    const std::size_t hash = std::hash<std::string>{}(clip.bytes);
    const auto found = chunks.find(clip.file);
    if (found != chunks.end() && found->second.sourceHash == hash) {
        return *found->second.chunk;
    }
    // Mix_LoadWAV_RW tells OGG from WAV by their headers and decodes the whole clip.
    Mix_Chunk* decoded = Mix_LoadWAV_RW(streamOver(clip, clip.bytes), 1);
    if (decoded == nullptr) {
        throw GameError("Cannot decode the audio clip " + clip.file + " as " +
                        formatName(clip.format) + ": " + sdlError());
    }
    Clips::Chunk& entry = chunks[clip.file];
    entry.chunk.reset(decoded);
    entry.sourceHash = hash;
    return *decoded;
}

Mix_Music& SdlAudioPlayer::Clips::track(const AudioClipHandle& clip) {
    const auto found = music.find(clip.file);
    if (found != music.end() && *found->second.bytes == clip.bytes) {
        return *found->second.music;
    }
    // Decoded into a fresh entry first, so a bad clip leaves the kept one (maybe playing)
    // alone.
    Clips::Music fresh;
    fresh.bytes = std::make_unique<std::string>(clip.bytes);
    const Mix_MusicType type = clip.format == AudioFormat::Ogg ? MUS_OGG : MUS_WAV;
    fresh.music.reset(Mix_LoadMUSType_RW(streamOver(clip, *fresh.bytes), type, 1));
    if (fresh.music == nullptr) {
        throw GameError("Cannot decode the music clip " + clip.file + " as " +
                        formatName(clip.format) + ": " + sdlError());
    }
    Clips::Music& entry = music[clip.file];
    entry = std::move(fresh);
    return *entry.music;
}

void SdlAudioPlayer::playMusic(const AudioClipHandle& clip) {
    if (silent_) {
        silentMusicPlaying_ = true;
        return;
    }
    Mix_Music& decoded = clips_->track(clip);
    // Looping; Mix_PlayMusic stops what played before.
    if (Mix_PlayMusic(&decoded, -1) != 0) {
        throw GameError("Cannot play the music clip " + clip.file + ": " + sdlError());
    }
}

void SdlAudioPlayer::stopMusic() {
    silentMusicPlaying_ = false;
    if (!silent_) {
        Mix_HaltMusic();
    }
}

bool SdlAudioPlayer::isMusicPlaying() const {
    return silent_ ? silentMusicPlaying_ : Mix_PlayingMusic() != 0;
}

void SdlAudioPlayer::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (!silent_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

void SdlAudioPlayer::playEffect(const AudioClipHandle& clip) {
    if (silent_) {
        return;
    }
    Mix_Chunk& decoded = clips_->chunk(clip);
    Mix_HaltChannel(EFFECTS_CHANNEL);
    Mix_Volume(EFFECTS_CHANNEL, mixerVolume(effectsVolume_));
    if (Mix_PlayChannel(EFFECTS_CHANNEL, &decoded, 0) < 0) {
        throw GameError("Cannot play the audio clip " + clip.file + ": " + sdlError());
    }
}

void SdlAudioPlayer::stopEffect() {
    if (!silent_) {
        Mix_HaltChannel(EFFECTS_CHANNEL);
    }
}

bool SdlAudioPlayer::isEffectPlaying() const {
    return !silent_ && Mix_Playing(EFFECTS_CHANNEL) != 0;
}

void SdlAudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (!silent_) {
        Mix_Volume(EFFECTS_CHANNEL, mixerVolume(effectsVolume_));
    }
}

void SdlAudioPlayer::playOneShot(const AudioClipHandle& clip, float volume) {
    if (silent_) {
        return;
    }
    Mix_Chunk& decoded = clips_->chunk(clip);
    int voice = Mix_GroupAvailable(ONE_SHOT_TAG);
    if (voice < 0) {
        voice = Mix_GroupOldest(ONE_SHOT_TAG);
        Mix_HaltChannel(voice);
    }
    // The voice's volume is set before it starts, so no sample plays at the old one.
    Mix_Volume(voice, mixerVolume(volume));
    if (Mix_PlayChannel(voice, &decoded, 0) < 0) {
        throw GameError("Cannot play the audio clip " + clip.file + ": " + sdlError());
    }
}

}  // namespace inkvale
