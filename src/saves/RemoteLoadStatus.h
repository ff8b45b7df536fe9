#pragma once

#include <cstdint>

namespace inkvale {

// How reading the cloud copy of the save ended.
enum class RemoteLoadStatus : std::int32_t {
    SUCCESS = 0,  // a record was read
    ERROR = 1,    // reading the cloud failed
    EMPTY = 2,    // the account holds no save
};

}  // namespace inkvale
