/*
 * Runs SQL on one SQLite file and keeps each statement it prepares, keyed by its text, for the
 * life of the connection. A call to execute() finds or prepares the statement, binds the
 * parameters, steps through the rows and copies them out as text, then resets the statement for
 * its next use. Transactions take the same path, while scripts bypass the cache. Failures surface
 * as BackendError carrying SQLite's own message.
 */
#include "SqliteConnection.h"

#include <system_error>

#include <sqlite3.h>

#include "BackendError.h"

namespace inkvale::backend {

namespace {

// A statement as a log line shows it: its first line, cut short.
std::string shortSql(std::string_view sql) {
    // A single line of 100 characters is shown as its first 80 plus "...". A short first line
    // followed by others also gets the dots, because line is then shorter than sql.
    constexpr std::size_t SHOWN = 80;
    std::string_view line = sql.substr(0, sql.find('\n'));
    std::string shown(line.substr(0, SHOWN));
    if (line.size() > SHOWN || line.size() < sql.size()) {
        shown += "...";
    }
    return shown;
}

}  // namespace

void SqliteConnection::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void SqliteConnection::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file) : file_(file) {
    if (file.has_parent_path()) {
        std::error_code ignored;
        // A failure here is left for the open below to report, since that error names the database
        // file.
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    sqlite3* opened = nullptr;
    const int status =
        sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a handle even when opening fails, so ownership is taken before the
    // status check and the throw below closes it. Only when no handle exists does the message come
    // from the bare status code.
    database_.reset(opened);
    if (status != SQLITE_OK) {
        const std::string message =
            opened != nullptr ? sqlite3_errmsg(opened) : sqlite3_errstr(status);
        throw BackendError("Can't open the SQLite database " + file.string() + ": " + message);
    }
    // The timeout belongs to this connection, not to the file, so every opening has to set it.
    sqlite3_busy_timeout(database_.get(), BUSY_TIMEOUT_MS);
    // WAL lets readers go on while one process writes; NORMAL sync is safe with WAL (a crash
    // may lose the last commits, never corrupt the file) and much faster per batch.
    executeScript(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
        "PRAGMA foreign_keys = ON;");
}

SqliteConnection::~SqliteConnection() {
    // Statements go before the database they were prepared on.
    statements_.clear();
}

std::string SqliteConnection::describe() const {
    return "SQLite " + file_.string();
}

// sqlite3_errmsg describes the latest call on the connection, so this has to run before any
// further SQLite call. In execute() the message is built before the Reset guard touches the
// statement.
std::string SqliteConnection::failure(std::string_view what, std::string_view sql) const {
    return std::string(what) + " on SQLite " + file_.string() + " failed (" + shortSql(sql) +
           "): " + sqlite3_errmsg(database_.get());
}

sqlite3_stmt& SqliteConnection::prepared(std::string_view sql) {
    if (const auto found = statements_.find(sql); found != statements_.end()) {
        return *found->second;
    }
    sqlite3_stmt* statement = nullptr;
    // The length is passed because a string_view need not end in a zero byte. The persistent flag
    // tells SQLite that the statement will be kept for long.
    if (sqlite3_prepare_v3(database_.get(), sql.data(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        throw BackendError(failure("Preparing a statement", sql));
    }
    // Owned before the map insertion, so a failed allocation there still finalizes it. The
    // reference is to the SQLite object itself and stays valid when ownership moves into the map.
    Statement owned(statement);
    sqlite3_stmt& reference = *owned;
    statements_.emplace(std::string(sql), std::move(owned));
    return reference;
}

SqlRows SqliteConnection::execute(std::string_view sql, const std::vector<SqlValue>& parameters) {
    sqlite3_stmt& statement = prepared(sql);
    // Leaves the statement reset and unbound whichever way this returns.
    struct Reset {
        sqlite3_stmt& statement;
        explicit Reset(sqlite3_stmt& reset) : statement(reset) {}
        Reset(const Reset&) = delete;
        Reset& operator=(const Reset&) = delete;
        Reset(Reset&&) = delete;
        Reset& operator=(Reset&&) = delete;
        ~Reset() {
            sqlite3_reset(&statement);
            sqlite3_clear_bindings(&statement);
        }
    } reset{statement};

    // "$n" is a named parameter to SQLite, numbered by first appearance; bind by name so
    // "$2 ... $1" means what it says in both dialects.
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const std::string name = "$" + std::to_string(index + 1);
        // For "a = $2 AND b = $1", index 0 looks up "$1" and gets position 2. A value without a
        // matching parameter is refused, while a parameter without a value reads as NULL.
        const int position = sqlite3_bind_parameter_index(&statement, name.c_str());
        if (position == 0) {
            throw BackendError("Statement (" + shortSql(sql) + ") has no parameter " + name);
        }
        const SqlValue& value = parameters[index];
        int status = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            status = sqlite3_bind_int64(&statement, position, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // SQLITE_STATIC makes SQLite read the caller's text in place. That holds because
            // parameters outlives the stepping and the guard clears the bindings before execute()
            // returns.
            status = sqlite3_bind_text64(&statement, position, text->data(), text->size(),
                                         SQLITE_STATIC, SQLITE_UTF8);
        } else {
            status = sqlite3_bind_null(&statement, position);
        }
        if (status != SQLITE_OK) {
            throw BackendError(failure("Binding " + name, sql));
        }
    }

    SqlRows result;
    const int columns = sqlite3_column_count(&statement);
    while (true) {
        const int status = sqlite3_step(&statement);
        if (status == SQLITE_DONE) {
            break;
        }
        if (status != SQLITE_ROW) {
            throw BackendError(failure("Running a statement", sql));
        }
        std::vector<std::optional<std::string>>& row = result.rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            if (sqlite3_column_type(&statement, column) == SQLITE_NULL) {
                row.emplace_back();
                continue;
            }
            // The order matters: the type is asked before sqlite3_column_text may convert the
            // value, and the byte count after it, so that it measures the converted text. Using
            // the count also keeps embedded zero bytes.
            const unsigned char* text = sqlite3_column_text(&statement, column);
            const int bytes = sqlite3_column_bytes(&statement, column);
            row.emplace_back(
                std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)));
        }
    }
    return result;
}

void SqliteConnection::executeScript(std::string_view sql) {
    // sqlite3_exec needs a zero-terminated string, which a string_view does not promise.
    const std::string script(sql);
    char* message = nullptr;
    // Execution stops at the first failing statement; earlier ones keep their effect unless the
    // script itself opened a transaction.
    if (sqlite3_exec(database_.get(), script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before SQLite's buffer is freed, as the exception needs the text afterwards.
        const std::string text = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw BackendError("Running a script on SQLite " + file_.string() + " failed (" +
                           shortSql(sql) + "): " + text);
    }
}

void SqliteConnection::beginWrite() {
    execute("BEGIN IMMEDIATE", {});
}

}  // namespace inkvale::backend
