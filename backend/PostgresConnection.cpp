#include "PostgresConnection.h"

#include <utility>

#include <libpq-fe.h>

#include "BackendError.h"

namespace inkvale::backend {

namespace {

struct ResultClearer {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

std::string shortSql(std::string_view sql) {
    constexpr std::size_t SHOWN = 80;
    std::string_view line = sql.substr(0, sql.find('\n'));
    std::string shown(line.substr(0, SHOWN));
    if (line.size() > SHOWN || line.size() < sql.size()) {
        shown += "...";
    }
    return shown;
}

std::string trimmedMessage(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

bool succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

void PostgresConnection::ConnectionCloser::operator()(pg_conn* connection) const {
    PQfinish(connection);
}

std::string PostgresConnection::withoutPassword(std::string_view url) {
    std::string shown(url);
    // URI form: scheme://user:password@host
    if (const std::size_t scheme = shown.find("://"); scheme != std::string::npos) {
        const std::size_t at = shown.find('@', scheme + 3);
        const std::size_t colon = shown.find(':', scheme + 3);
        if (at != std::string::npos && colon != std::string::npos && colon < at) {
            shown.replace(colon + 1, at - colon - 1, "***");
        }
    }
    // Keyword form: password=secret
    for (std::size_t key = shown.find("password="); key != std::string::npos;
         key = shown.find("password=", key + 1)) {
        const std::size_t start = key + 9;
        const std::size_t end = shown.find(' ', start);
        shown.replace(start, (end == std::string::npos ? shown.size() : end) - start, "***");
    }
    return shown;
}

PostgresConnection::PostgresConnection(std::string url)
    : url_(std::move(url)), connection_(PQconnectdb(url_.c_str())) {
    if (!connection_) {
        throw BackendError("Can't connect to PostgreSQL " + withoutPassword(url_) +
                           ": out of memory");
    }
    if (PQstatus(connection_.get()) != CONNECTION_OK) {
        throw BackendError("Can't connect to PostgreSQL " + withoutPassword(url_) + ": " +
                           trimmedMessage(PQerrorMessage(connection_.get())));
    }
    // Notices (such as "relation already exists, skipping") are not failures of a request.
    PQsetNoticeProcessor(
        connection_.get(), [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() = default;

std::string PostgresConnection::describe() const {
    return "PostgreSQL " + withoutPassword(url_);
}

void PostgresConnection::reconnectWhenBroken() {
    if (PQstatus(connection_.get()) == CONNECTION_OK) {
        return;
    }
    PQreset(connection_.get());
    // The prepared statements went with the old session.
    prepared_.clear();
    if (PQstatus(connection_.get()) != CONNECTION_OK) {
        throw BackendError(
            "Lost the connection to PostgreSQL " + withoutPassword(url_) +
            " and can't make it again: " + trimmedMessage(PQerrorMessage(connection_.get())));
    }
}

const std::string& PostgresConnection::preparedName(std::string_view sql) {
    if (const auto found = prepared_.find(sql); found != prepared_.end()) {
        return found->second;
    }
    std::string name = "inkvale_" + std::to_string(prepared_.size() + 1);
    const std::string text(sql);
    const Result result(PQprepare(connection_.get(), name.c_str(), text.c_str(), 0, nullptr));
    if (!result || !succeeded(result.get())) {
        throw BackendError("Preparing a statement on PostgreSQL failed (" + shortSql(sql) +
                           "): " + trimmedMessage(PQerrorMessage(connection_.get())));
    }
    return prepared_.emplace(text, std::move(name)).first->second;
}

SqlRows PostgresConnection::execute(std::string_view sql, const std::vector<SqlValue>& parameters) {
    reconnectWhenBroken();
    // Texts of the values, kept alive while libpq reads them.
    std::vector<std::string> texts(parameters.size());
    std::vector<const char*> values(parameters.size(), nullptr);
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        if (const auto* number = std::get_if<std::int64_t>(&parameters[index])) {
            texts[index] = std::to_string(*number);
            values[index] = texts[index].c_str();
        } else if (const auto* text = std::get_if<std::string>(&parameters[index])) {
            values[index] = text->c_str();
        }
    }
    const std::string& name = preparedName(sql);
    const Result result(PQexecPrepared(connection_.get(), name.c_str(),
                                       static_cast<int>(parameters.size()), values.data(), nullptr,
                                       nullptr, 0));
    if (!result || !succeeded(result.get())) {
        throw BackendError("Running a statement on PostgreSQL failed (" + shortSql(sql) +
                           "): " + trimmedMessage(PQerrorMessage(connection_.get())));
    }
    SqlRows rows;
    const int count = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    rows.rows.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        std::vector<std::optional<std::string>>& line = rows.rows.emplace_back();
        line.reserve(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            if (PQgetisnull(result.get(), row, column) != 0) {
                line.emplace_back();
            } else {
                line.emplace_back(
                    std::string(PQgetvalue(result.get(), row, column),
                                static_cast<std::size_t>(PQgetlength(result.get(), row, column))));
            }
        }
    }
    return rows;
}

void PostgresConnection::executeScript(std::string_view sql) {
    reconnectWhenBroken();
    const std::string text(sql);
    const Result result(PQexec(connection_.get(), text.c_str()));
    if (!result || !succeeded(result.get())) {
        throw BackendError("Running a script on PostgreSQL failed (" + shortSql(sql) +
                           "): " + trimmedMessage(PQerrorMessage(connection_.get())));
    }
}

void PostgresConnection::beginWrite() {
    execute("BEGIN", {});
}

}  // namespace inkvale::backend
