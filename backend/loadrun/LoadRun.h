#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace inkvale::backend::load {

// N simulated game clients against running backends, for a bounded time, on one thread with
// libcurl's multi interface: each registers, then sends batches of events and reads its own
// score page, one request at a time, as a game does. Every request of the run is timed.
class LoadRun {
public:
    struct Settings {
        // Base addresses ("http://127.0.0.1:8730/"); clients are spread over them in turn.
        std::vector<std::string> servers;
        int clients = 50;
        double seconds = 10.0;
        int eventsPerBatch = 20;
    };

    struct Kind {
        std::string name;
        std::int64_t requests = 0;
        std::int64_t failures = 0;
        // Milliseconds of each answered request.
        std::vector<double> latencies;
    };

    struct Result {
        // The uuids of this run start with it, so stored events can be counted afterwards.
        std::string uuidPrefix;
        double elapsedSeconds = 0;
        std::vector<Kind> kinds;
        // Events in batches the backend answered with 200.
        std::int64_t eventsAcknowledged = 0;
        // Lines such as "registration: status 500: ...", one per distinct failure.
        std::vector<std::string> failureSamples;
    };

    static Result run(const Settings& settings);

    // "p50" of the latencies (nearest rank), 0 for none.
    static double percentile(std::vector<double> latencies, double fraction);
};

}  // namespace inkvale::backend::load
