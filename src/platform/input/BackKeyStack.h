#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/HandlerList.h"

namespace inkvale {

// Who answers the back key. Handlers are asked newest first, so a dialog opened over a
// screen closes before the screen itself goes back; the first one that returns true
// ("handled") ends the round.
//
// A handler may push or remove handlers while a round runs: one removed is not asked any
// more, one pushed waits for the next press.
class BackKeyStack {
public:
    using Handler = std::function<bool()>;
    using Id = std::uint64_t;

    // Puts a handler on top; returns the id that removes it (never 0). Fails on an empty
    // function.
    Id push(Handler handler);
    // False when no handler has the id.
    bool remove(Id id);
    [[nodiscard]] std::size_t size() const { return handlers_.size(); }

    // Asks the handlers from the top down; true when one of them handled the key.
    bool press();

private:
    HandlerList<bool()> handlers_;
};

}  // namespace inkvale
