#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace inkvale::backend {

// The embedded database: one SQLite file, nothing to set up. The file is opened in WAL mode
// with a busy timeout, so several backend processes may share it on one machine (writes take
// turns).
class SqliteConnection final : public SqlConnection {
public:
    // How long a statement waits for another process's write lock before failing.
    static constexpr int BUSY_TIMEOUT_MS = 5000;

    // Opens `file`, creating it (and its folder) when missing. BackendError naming the file
    // when it cannot be opened or is not a database.
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    SqliteConnection(SqliteConnection&&) = delete;
    SqliteConnection& operator=(SqliteConnection&&) = delete;

    SqlRows execute(std::string_view sql, const std::vector<SqlValue>& parameters) override;
    void executeScript(std::string_view sql) override;
    void beginWrite() override;
    [[nodiscard]] Dialect dialect() const override { return Dialect::SQLITE; }
    [[nodiscard]] std::string describe() const override;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    sqlite3_stmt& prepared(std::string_view sql);
    [[nodiscard]] std::string failure(std::string_view what, std::string_view sql) const;

    std::filesystem::path file_;
    // Declared first so it is destroyed last, after every statement prepared on it.
    std::unique_ptr<sqlite3, DatabaseCloser> database_;
    std::map<std::string, Statement, std::less<>> statements_;
};

}  // namespace inkvale::backend
