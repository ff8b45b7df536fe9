#pragma once

#include <string_view>
#include <vector>

namespace inkvale::backend {

class SqlConnection;

// The schema, as numbered steps applied once each and recorded in "schema_migrations". Both
// databases get the same tables, columns and indexes; only the type of an identity column
// differs. A new step is appended to the list, never edited once shipped.
class Migrations {
public:
    struct Step {
        int version;
        // Statements without parameters; "{ID}" stands for the dialect's identity key column.
        std::string_view sql;
    };

    // The steps in order.
    static const std::vector<Step>& steps();

    // Applies the missing steps in one transaction, so backend processes starting together
    // never apply a step twice (SQLite: the write lock; PostgreSQL: an advisory lock).
    // Returns the number of steps applied. BackendError when a step fails (nothing of it is
    // kept) or the database was made by a newer backend (a version this one does not know).
    static int apply(SqlConnection& connection);
};

}  // namespace inkvale::backend
