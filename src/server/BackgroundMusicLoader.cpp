#include "server/BackgroundMusicLoader.h"

#include <chrono>
#include <utility>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/http/HttpClient.h"
#include "platform/log/SimpleLogger.h"
#include "server/BackendAddresses.h"
#include "server/BackendAnswer.h"
#include "server/BundleCache.h"

namespace inkvale {

namespace {

struct MusicDownloadState {
    bool isLoadingBackgroundMusicBundle = false;
};

MusicDownloadState& state() {
    return Process::current().state<MusicDownloadState>();
}

// Clears the flag however the routine ends, cancelled included.
class LoadingFlag {
public:
    LoadingFlag() { state().isLoadingBackgroundMusicBundle = true; }
    ~LoadingFlag() {
        if (Process::exists()) {
            state().isLoadingBackgroundMusicBundle = false;
        }
    }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;
    LoadingFlag(LoadingFlag&&) = delete;
    LoadingFlag& operator=(LoadingFlag&&) = delete;
};

std::optional<MusicBundle> checked(const std::string& bytes) {
    try {
        return MusicBundle::parse(bytes);
    } catch (const GameError&) {
        // A bundle that fails the checks is treated as a failed download: silent.
        return std::nullopt;
    }
}

}  // namespace

BackgroundMusicLoader::BackgroundMusicLoader(HttpClient& http, BundleCache& cache,
                                             std::string assetServerHost, UuidSource uuid)
    : http_(http),
      cache_(cache),
      assetServerHost_(std::move(assetServerHost)),
      uuid_(std::move(uuid)) {}

bool BackgroundMusicLoader::isLoadingBackgroundMusicBundle() {
    return state().isLoadingBackgroundMusicBundle;
}

const std::string& BackgroundMusicLoader::address() {
    if (!address_) {
        address_ = BackendAddresses("", assetServerHost_).backgroundMusic(uuid_());
    }
    return *address_;
}

Routine BackgroundMusicLoader::loadBackgroundMusic(Callback callback) {
    if (isLoadingBackgroundMusicBundle()) {
        co_return;
    }
    const LoadingFlag loading;
    const std::string url = address();

    // The cache is ready at once or not at all (its folder cannot be made: a read-only or
    // full data folder), so it is not waited for. Without it the music is downloaded and
    // played without a copy, as when a copy cannot be written.
    const bool cached = cache_.ready();
    if (!cached) {
        SimpleLogger::Log(LogType::ERRORS,
                          "The music download keeps no copy: the bundle cache "
                          "cannot make its folder " +
                              std::string(BundleCache::FOLDER));
    } else if (std::optional<std::string> copy =
                   cache_.lookup(url, CURRENT_ASSETS_BUNDLES_VERSION)) {
        if (std::optional<MusicBundle> bundle = checked(*copy)) {
            callback(*bundle);
            co_return;
        }
        // A damaged copy is replaced by a fresh download.
        cache_.forget(url, CURRENT_ASSETS_BUNDLES_VERSION);
    }

    HttpRequest request = HttpRequest::get(url);
    request.maxBodyBytes = MusicBundle::MAX_ARCHIVE_BYTES;
    // Tens of megabytes on a slow line take longer than a backend answer; still bounded, so
    // a stalled download cannot hold the one-at-a-time flag for the whole run.
    request.timeout = std::chrono::minutes(10);
    const HttpResponse response = co_await http_.send(std::move(request)).wait();
    if (!BackendAnswer::succeeded(response, BackendAnswer::Rule::BelowHttpError)) {
        co_return;
    }
    std::optional<MusicBundle> bundle = checked(response.body);
    if (!bundle) {
        co_return;
    }
    if (cached) {
        try {
            cache_.store(url, CURRENT_ASSETS_BUNDLES_VERSION, response.body);
        } catch (const GameError&) {
            // Without a copy the next run downloads again; the music plays either way.
        }
    }
    callback(*bundle);
}

}  // namespace inkvale
