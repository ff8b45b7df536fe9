#pragma once

#include <map>
#include <memory>
#include <string>

#include "SqlConnection.h"

struct pg_conn;

namespace inkvale::backend {

// PostgreSQL, for many backend processes sharing one database. The connection is made from a
// libpq connection string or URI ("postgresql://user@127.0.0.1:5432/inkvale"). A connection
// that breaks is made again before the next statement; the statement that found it broken
// fails, and with it only its own request.
class PostgresConnection final : public SqlConnection {
public:
    // BackendError with libpq's message when the server cannot be reached or refuses.
    explicit PostgresConnection(std::string url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;
    PostgresConnection(PostgresConnection&&) = delete;
    PostgresConnection& operator=(PostgresConnection&&) = delete;

    SqlRows execute(std::string_view sql, const std::vector<SqlValue>& parameters) override;
    void executeScript(std::string_view sql) override;
    void beginWrite() override;
    [[nodiscard]] Dialect dialect() const override { return Dialect::POSTGRES; }
    [[nodiscard]] std::string describe() const override;

    // The URL with any password replaced by "***", for log lines.
    static std::string withoutPassword(std::string_view url);

private:
    struct ConnectionCloser {
        void operator()(pg_conn* connection) const;
    };

    void reconnectWhenBroken();
    const std::string& preparedName(std::string_view sql);

    std::string url_;
    std::unique_ptr<pg_conn, ConnectionCloser> connection_;
    // Statement text to the name it was prepared under on this connection.
    std::map<std::string, std::string, std::less<>> prepared_;
};

}  // namespace inkvale::backend
