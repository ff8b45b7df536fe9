// inkvale-backend-load: the backend's load run (see README.md).
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BackendError.h"
#include "LoadRun.h"
#include "PostgresConnection.h"
#include "SqliteConnection.h"

using namespace inkvale::backend;

namespace {

// Exit code 2 marks a bad command line, distinct from the 1 of a run that failed or whose counts
// differ.
int usage() {
    std::cerr << "Usage: inkvale-backend-load --server URL [--server URL...] (--db FILE | "
                 "--postgres URL) [--clients N] [--seconds S] [--events K]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    load::LoadRun::Settings settings;
    std::string database;
    bool postgres = false;
    try {
        for (std::size_t index = 0; index < arguments.size(); ++index) {
            const std::string& option = arguments[index];
            // Each option takes a value, so a last argument without one, including a lone
            // "--help", ends in the usage text.
            if (index + 1 >= arguments.size()) {
                return usage();
            }
            // Steps onto the value; the loop's own increment then moves to the next option.
            const std::string& value = arguments[++index];
            if (option == "--server") {
                // LoadRun appends its paths directly to the server address, so the slash between
                // them has to be there.
                settings.servers.push_back(value.ends_with('/') ? value : value + "/");
            } else if (option == "--db") {
                database = value;
            } else if (option == "--postgres") {
                database = value;
                postgres = true;
            } else if (option == "--clients") {
                // Text that does not start with a number makes stoi throw, which the catch below
                // turns into the usage text. A value such as 0 parses and is refused later by
                // LoadRun::run.
                settings.clients = std::stoi(value);
            } else if (option == "--seconds") {
                settings.seconds = std::stod(value);
            } else if (option == "--events") {
                settings.eventsPerBatch = std::stoi(value);
            } else {
                return usage();
            }
        }
    } catch (const std::exception&) {
        return usage();
    }
    if (settings.servers.empty() || database.empty()) {
        return usage();
    }

    try {
        const load::LoadRun::Result result = load::LoadRun::run(settings);
        // Opened after the run has returned, so the count below starts when the clients have no
        // request under way.
        std::unique_ptr<SqlConnection> connection;
        if (postgres) {
            connection = std::make_unique<PostgresConnection>(database);
        } else {
            connection = std::make_unique<SqliteConnection>(database);
        }
        // The prefix consists of letters, digits and dashes, so the added "%" is the only LIKE
        // wildcard. COUNT(*) answers exactly one row even when nothing matches, which makes
        // reading row 0 valid.
        const std::int64_t stored =
            connection
                ->execute("SELECT COUNT(*) FROM events WHERE player_uuid LIKE $1",
                          {result.uuidPrefix + "%"})
                .integer(0, 0);

        std::int64_t requests = 0;
        std::int64_t failures = 0;
        std::vector<double> all;
        std::printf("%d clients, %zu backend process(es), %.1f s, %d events per batch, %s\n",
                    settings.clients, settings.servers.size(), result.elapsedSeconds,
                    settings.eventsPerBatch, connection->describe().c_str());
        std::printf("%-14s %9s %8s %9s %9s %9s\n", "request", "count", "failed", "per s", "p50 ms",
                    "p99 ms");
        for (const load::LoadRun::Kind& kind : result.kinds) {
            requests += kind.requests;
            failures += kind.failures;
            // The raw latencies are pooled because percentiles of the separate kinds cannot be
            // combined into one for the whole run.
            all.insert(all.end(), kind.latencies.begin(), kind.latencies.end());
            // The rate counts failed requests as well, while the two percentiles cover only those
            // answered with 200. A kind without such answers shows 0.00 for both.
            std::printf("%-14s %9lld %8lld %9.1f %9.2f %9.2f\n", kind.name.c_str(),
                        static_cast<long long>(kind.requests),
                        static_cast<long long>(kind.failures),
                        static_cast<double>(kind.requests) / result.elapsedSeconds,
                        load::LoadRun::percentile(kind.latencies, 0.50),
                        load::LoadRun::percentile(kind.latencies, 0.99));
        }
        std::printf("%-14s %9lld %8lld %9.1f %9.2f %9.2f\n", "all",
                    static_cast<long long>(requests), static_cast<long long>(failures),
                    static_cast<double>(requests) / result.elapsedSeconds,
                    load::LoadRun::percentile(all, 0.50), load::LoadRun::percentile(all, 0.99));
        // A difference in either direction is a mismatch: 1000 acknowledged with 980 stored, but
        // also 1020 stored, as when a batch was saved and its answer never arrived.
        std::printf("events acknowledged %lld, events stored %lld: %s\n",
                    static_cast<long long>(result.eventsAcknowledged),
                    static_cast<long long>(stored),
                    stored == result.eventsAcknowledged ? "none lost" : "MISMATCH");
        for (const std::string& sample : result.failureSamples) {
            std::printf("failure: %s\n", sample.c_str());
        }
        // Only the event counts decide the exit code; failed requests are printed but still allow
        // 0.
        return stored == result.eventsAcknowledged ? 0 : 1;
    } catch (const std::exception& failure) {
        // Catches refused settings, an unreachable database and a failed query alike; when run()
        // itself threw, no table has been printed.
        std::cerr << "inkvale-backend-load: " << failure.what() << "\n";
        return 1;
    }
}
