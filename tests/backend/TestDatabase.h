#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SqlConnection.h"

namespace inkvale::backend::test {

enum class Engine { SQLITE, POSTGRES };

// A database of its own for one test: a fresh SQLite file, or a fresh schema on the
// throwaway PostgreSQL server that ctest started (scripts/throwaway-postgres.sh), removed when
// the test ends. The operator's connection runs what an operator types into sqlite3 or psql.
class TestDatabase {
public:
    // Absent, with `why` set, when PostgreSQL is not there to test against.
    static std::unique_ptr<TestDatabase> make(Engine engine, const std::filesystem::path& folder,
                                              std::string& why);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    TestDatabase(TestDatabase&&) = delete;
    TestDatabase& operator=(TestDatabase&&) = delete;

    // "--db FILE" or "--postgres URL".
    [[nodiscard]] std::vector<std::string> backendArguments() const;
    // Opened on first use, after the backend made the schema.
    SqlConnection& operatorConnection();

    // True when the tests must not skip PostgreSQL (CI sets INKVALE_REQUIRE_POSTGRES=1).
    static bool postgresRequired();

    // Use make(); public only so make_unique can build one.
    TestDatabase(Engine engine, std::string location, std::string schema);

private:
    Engine engine_;
    // The SQLite file, or the PostgreSQL URL that selects the test's schema.
    std::string location_;
    std::string schema_;
    std::string serverUrl_;
    std::unique_ptr<SqlConnection> operator_;
};

}  // namespace inkvale::backend::test
