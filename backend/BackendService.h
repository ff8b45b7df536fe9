#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "MusicFolder.h"
#include "ServiceRequest.h"

namespace inkvale::backend {

class BackendStore;

// The game's backend addresses and their answers, apart from the HTTP transport:
//   GET  android/api/v1/register/<uuid>?app_version=<v>  the user id, plain decimal text
//   GET  api/v1/id/<uuid>                                 the user id, or 404 for an unknown uuid
//   POST android/api/v2/event/<uuid>/batch                a form-encoded JSON batch, stored whole
//   GET  android/api/v1/score/<uuid>?count=<n>&page=<p>   a rating page as JSON
//   GET  android/api/v1/promotion                         the running promotions as JSON
//   GET  android/api/v1/asset/questbackgroundmusic?uuid=  the music bundle (a ustar archive)
// Values in the path and query are percent-decoded. Every failed request (status 400 or
// more) writes one log line naming the request, its client and what was wrong.
class BackendService {
public:
    // A batch of 10,000 events of long Russian texts is some 15 MB once form-encoded; twice
    // that leaves room without letting one request take the machine's memory.
    static constexpr std::size_t MAX_BODY_BYTES = std::size_t{32} * 1024U * 1024U;
    static constexpr std::size_t MAX_TARGET_BYTES = 4096;
    static constexpr std::size_t MAX_UUID_BYTES = 128;
    static constexpr std::size_t MAX_APP_VERSION_BYTES = 64;
    static constexpr int MAX_PAGE_COUNT = 100;
    static constexpr int MAX_PAGE = 1000000000;

    using Log = std::function<void(const std::string& line)>;

    // `music` absent: the music address answers 404. `log` receives one line per failed
    // request (and per music file left out of a bundle).
    BackendService(BackendStore& store, std::optional<MusicFolder> music, Log log);

    ServiceResponse handle(const ServiceRequest& request);

    // The log line of a request that failed with `status`: what the HTTP layer uses for the
    // requests it refuses itself (too large, malformed).
    void logFailure(const ServiceRequest& request, int status, std::string_view reason) const;

private:
    struct Route;
    struct Parsed;

    ServiceResponse registration(const Parsed& parsed);
    ServiceResponse userId(const Parsed& parsed);
    ServiceResponse eventBatch(const Parsed& parsed);
    ServiceResponse scorePage(const Parsed& parsed);
    ServiceResponse promotions(const Parsed& parsed);
    ServiceResponse backgroundMusic(const Parsed& parsed);

    static const Route* routes(std::size_t& count);

    BackendStore& store_;
    std::optional<MusicFolder> music_;
    Log log_;
};

}  // namespace inkvale::backend
