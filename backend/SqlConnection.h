#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace inkvale::backend {

// One value bound to a query parameter: SQL NULL, an integer or a text. Texts are bound as
// values, never spliced into the statement, so a nick such as "'; DROP TABLE players; --" is
// stored as those characters.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

// The rows of a query, each column as its text form (integers in decimal), NULL as absent.
struct SqlRows {
    std::vector<std::vector<std::optional<std::string>>> rows;

    [[nodiscard]] bool empty() const { return rows.empty(); }
    // The column as an integer; BackendError naming the column when it is NULL or not one.
    [[nodiscard]] std::int64_t integer(std::size_t row, std::size_t column) const;
    // The column's text, empty for NULL.
    [[nodiscard]] std::string text(std::size_t row, std::size_t column) const;
};

// A connection to the backend's database. SQLite and PostgreSQL both implement it, and the
// store runs the same statements over either: parameters are written $1, $2 ... in both
// dialects. Statements are prepared once per connection and reused.
class SqlConnection {
public:
    enum class Dialect { SQLITE, POSTGRES };

    virtual ~SqlConnection() = default;
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    SqlConnection(SqlConnection&&) = delete;
    SqlConnection& operator=(SqlConnection&&) = delete;

    // Runs one statement with its parameters and returns its rows (none for a statement that
    // answers none). BackendError naming the statement and the database's message on failure.
    virtual SqlRows execute(std::string_view sql, const std::vector<SqlValue>& parameters) = 0;
    // Runs statements that take no parameters, such as a migration's DDL, in one go.
    virtual void executeScript(std::string_view sql) = 0;
    // Starts a transaction that will write: SQLite takes its write lock at once, so two
    // processes on one file never deadlock upgrading a read lock.
    virtual void beginWrite() = 0;
    [[nodiscard]] virtual Dialect dialect() const = 0;
    // How the connection is shown in logs: the file, or the server without its password.
    [[nodiscard]] virtual std::string describe() const = 0;

    void commit() { execute("COMMIT", {}); }
    void rollback() { execute("ROLLBACK", {}); }

protected:
    SqlConnection() = default;
};

// A write transaction that rolls back unless committed, also when a statement throws.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    SqlTransaction(SqlTransaction&&) = delete;
    SqlTransaction& operator=(SqlTransaction&&) = delete;

    void commit();

private:
    SqlConnection& connection_;
    bool open_ = true;
};

}  // namespace inkvale::backend
