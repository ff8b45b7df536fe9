/*
 * Gives a test its own database on either engine. For SQLite that is only a file path below the
 * caller's folder. For PostgreSQL the server is found through files in a folder named by an
 * environment variable, a randomly named schema is created there, and the URL handed out puts that
 * schema on the search path. The backend's arguments and the operator's connection use the same
 * location, so both work on the same tables.
 */
#include "TestDatabase.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "PostgresConnection.h"
#include "SqliteConnection.h"

namespace inkvale::backend::test {

namespace {

std::string readLine(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

}  // namespace

bool TestDatabase::postgresRequired() {
    const char* required = std::getenv("INKVALE_REQUIRE_POSTGRES");
    return required != nullptr && std::string(required) == "1";
}

std::unique_ptr<TestDatabase> TestDatabase::make(Engine engine, const std::filesystem::path& folder,
                                                 std::string& why) {
    if (engine == Engine::SQLITE) {
        return std::make_unique<TestDatabase>(engine, (folder / "backend.sqlite3").string(),
                                              std::string());
    }
    const char* serverFolder = std::getenv("INKVALE_TEST_POSTGRES_DIR");
    if (serverFolder == nullptr) {
        why =
            "INKVALE_TEST_POSTGRES_DIR is not set: run the tests through ctest, which starts a "
            "throwaway PostgreSQL server (scripts/throwaway-postgres.sh)";
        return nullptr;
    }
    const std::filesystem::path server(serverFolder);
    // The first line of this file is the reason passed on to the caller, so it is looked for
    // before the URL and wins over the general message below.
    if (std::filesystem::exists(server / "absent")) {
        why = readLine(server / "absent");
        return nullptr;
    }
    // readLine gives an empty string for a missing file too, so a missing and an empty url file
    // end in the same branch.
    const std::string url = readLine(server / "url");
    if (url.empty()) {
        why =
            "the throwaway PostgreSQL server did not start: no URL in " + (server / "url").string();
        return nullptr;
    }
    std::random_device random;
    // Letters, an underscore and digits only, so the name can go into the SQL and the URL without
    // quoting.
    const std::string schema = "test_" + std::to_string(random()) + std::to_string(random());
    PostgresConnection(url).executeScript("CREATE SCHEMA " + schema);
    // %3D is an encoded equals sign: the server receives -csearch_path=test_... as a session
    // option. The URL from the file must not bring a query string of its own.
    auto database =
        std::make_unique<TestDatabase>(engine, url + "?options=-csearch_path%3D" + schema, schema);
    database->serverUrl_ = url;
    return database;
}

TestDatabase::TestDatabase(Engine engine, std::string location, std::string schema)
    : engine_(engine), location_(std::move(location)), schema_(std::move(schema)) {}

TestDatabase::~TestDatabase() {
    // Closed before the drop, because a transaction left open on it could hold locks that DROP
    // SCHEMA would wait for.
    operator_.reset();
    if (engine_ == Engine::POSTGRES) {
        try {
            PostgresConnection(serverUrl_).executeScript("DROP SCHEMA " + schema_ + " CASCADE");
        } catch (const std::exception&) {
            // The server goes with the fixture anyway.
        }
    }
}

std::vector<std::string> TestDatabase::backendArguments() const {
    if (engine_ == Engine::SQLITE) {
        return {"--db", location_};
    }
    return {"--postgres", location_};
}

SqlConnection& TestDatabase::operatorConnection() {
    if (!operator_) {
        if (engine_ == Engine::SQLITE) {
            operator_ = std::make_unique<SqliteConnection>(location_);
        } else {
            operator_ = std::make_unique<PostgresConnection>(location_);
        }
    }
    return *operator_;
}

}  // namespace inkvale::backend::test
