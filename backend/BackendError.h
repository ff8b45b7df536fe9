#pragma once

#include <stdexcept>
#include <string>

namespace inkvale::backend {

// A failure of the backend service: a database that cannot be opened or answers with an
// error, a bad option, a folder that cannot be read. The message says what failed and with
// which input.
class BackendError : public std::runtime_error {
public:
    explicit BackendError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace inkvale::backend
