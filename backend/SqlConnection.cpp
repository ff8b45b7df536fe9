/*
 * Turns a query's text rows into typed values and ties a write transaction to a C++ scope, which
 * rolls back on exit unless commit() has succeeded.
 */
#include "SqlConnection.h"

#include <charconv>

#include "BackendError.h"

namespace inkvale::backend {

std::int64_t SqlRows::integer(std::size_t row, std::size_t column) const {
    const std::optional<std::string>& value = rows.at(row).at(column);
    if (!value) {
        throw BackendError("Column " + std::to_string(column) + " of row " + std::to_string(row) +
                           " is NULL where an integer was expected");
    }
    std::int64_t number = 0;
    const char* end = value->data() + value->size();
    const auto [last, error] = std::from_chars(value->data(), end, number);
    // Parsing must use up the whole text: "12a" stops early with last before end, and "" or a
    // value beyond 64 bits sets error.
    if (error != std::errc() || last != end) {
        throw BackendError("Column " + std::to_string(column) + " of row " + std::to_string(row) +
                           " holds \"" + *value + "\" where an integer was expected");
    }
    return number;
}

std::string SqlRows::text(std::size_t row, std::size_t column) const {
    const std::optional<std::string>& value = rows.at(row).at(column);
    return value ? *value : std::string();
}

SqlTransaction::SqlTransaction(SqlConnection& connection) : connection_(connection) {
    connection_.beginWrite();
}

SqlTransaction::~SqlTransaction() {
    if (open_) {
        try {
            connection_.rollback();
        } catch (const BackendError&) {
            // The connection broke with the statement that failed; nothing is left to undo.
        }
    }
}

void SqlTransaction::commit() {
    connection_.commit();
    // Cleared only once COMMIT has returned; if that throws, open_ stays true and the destructor
    // still attempts the rollback.
    open_ = false;
}

}  // namespace inkvale::backend
