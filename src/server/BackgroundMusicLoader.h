#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/loop/Routine.h"
#include "server/MusicBundle.h"

namespace inkvale {

class BundleCache;
class HttpClient;

// The download of the stories' background music from the asset service. The bundle is
// requested at CURRENT_ASSETS_BUNDLES_VERSION; the bundle cache answers from its copy when it
// has that address at that version, otherwise it is downloaded and, once it passed the
// checks, kept. One download runs at a time (the process-wide isLoadingBackgroundMusicBundle);
// a failed one is silent: no callback, no log, and the caller may try again later. A cache
// that cannot make its folder (a read-only or full data folder) costs the copy, not the
// music: the bundle is downloaded and passed on without one, with one log line a call.
class BackgroundMusicLoader {
public:
    static constexpr int CURRENT_ASSETS_BUNDLES_VERSION = 23;
    using Callback = std::function<void(const MusicBundle&)>;
    // The player's uuid (the preference USER_GUID).
    using UuidSource = std::function<std::string()>;

    // `assetServerHost` ends in "/"; the uuid is read when the loader is first used.
    BackgroundMusicLoader(HttpClient& http, BundleCache& cache, std::string assetServerHost,
                          UuidSource uuid);

    // The waiting routine the caller starts; `callback` runs only with a checked bundle.
    Routine loadBackgroundMusic(Callback callback);

    [[nodiscard]] static bool isLoadingBackgroundMusicBundle();
    // The music bundle address, reading the uuid on the first call.
    const std::string& address();

private:
    HttpClient& http_;
    BundleCache& cache_;
    std::string assetServerHost_;
    UuidSource uuid_;
    std::optional<std::string> address_;
};

}  // namespace inkvale
