#pragma once

#include <cstddef>
#include <functional>

#include "platform/HookBinding.h"

namespace inkvale {

// How many requests the game has sent and not had answered yet (HTTP requests and the
// routines waiting on them), for the host's settle. Whoever owns the network binds it with a
// Binding for as long as the network lives.
struct OutstandingRequests {
    std::function<std::size_t()> count;
};
using OutstandingRequestsBinding = HookBinding<OutstandingRequests>;

}  // namespace inkvale
