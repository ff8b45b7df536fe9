// inkvale-backend: the game's own backend service (see README.md).
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BackendError.h"
#include "BackendOptions.h"
#include "BackendService.h"
#include "BackendStore.h"
#include "HttpServer.h"
#include "Migrations.h"
#include "PostgresConnection.h"
#include "SqliteConnection.h"

using namespace inkvale::backend;

namespace {

// Goes to stderr, so stdout carries just the listening and stopped lines of `serve` and the usage
// text.
void logLine(const std::string& line) {
    std::cerr << "inkvale-backend: " << line << std::endl;
}

int serve(const BackendOptions& options) {
    // Held through the base class so everything after this is the same for both databases. The
    // locals below build on one another: the store uses this connection, the service the store,
    // and the server's callbacks hold the service by reference. Destruction runs in reverse, so
    // keep this order.
    std::unique_ptr<SqlConnection> connection;
    if (options.postgres) {
        connection = std::make_unique<PostgresConnection>(*options.postgres);
    } else {
        connection = std::make_unique<SqliteConnection>(options.database);
    }
    // The schema is brought up to date before the store is built on the connection; the count is
    // only needed for the start line.
    const int applied = Migrations::apply(*connection);
    BackendStore store(*connection);
    std::optional<MusicFolder> music;
    if (options.musicFolder) {
        music.emplace(*options.musicFolder);
    }
    BackendService service(store, std::move(music), logLine);
    HttpServer::Limits limits;
    // The server's body limit is taken from the service's own constant, so the two cannot drift
    // apart.
    limits.maxBodyBytes = BackendService::MAX_BODY_BYTES;
    HttpServer server(
        options.listen,
        [&service](const ServiceRequest& request) { return service.handle(request); },
        [&service](const ServiceRequest& request, int status, std::string_view reason) {
            service.logFailure(request, status, reason);
        },
        logLine, limits);
    // Scripts and tests wait for this line (and read the port from it when they asked for 0).
    std::cout << "inkvale-backend: listening on http://" << server.boundAddress() << "/ with "
              << connection->describe()
              << (applied > 0 ? " (" + std::to_string(applied) + " schema steps applied)" : "")
              << std::endl;
    server.run();
    std::cout << "inkvale-backend: stopped" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const BackendOptions options =
            BackendOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << BackendOptions::usage();
            return 0;
        }
        // A BackendError thrown by option parsing or anywhere in `serve` ends as one line on
        // stderr and exit status 1.
        return serve(options);
    } catch (const BackendError& failure) {
        logLine(failure.what());
        return 1;
    }
}
