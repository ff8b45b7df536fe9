#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/GameError.h"

namespace inkvale {

// Ordered callbacks with ids, as a button's click or a slider's change uses them.
// invoke() runs the handlers present when it starts, in the order they were added; a
// handler removed meanwhile (by an earlier handler) is skipped and one added meanwhile
// waits for the next invoke. So a handler may remove or replace every handler of its own
// list, which the dialogs do to their buttons while a click runs.
//
// The signature is the handlers' own: `HandlerList<void(float)>` for a slider's change,
// `HandlerList<bool()>` for the back key's handlers, which answer whether they handled it.
template <class Signature>
class HandlerList;

template <class Result, class... Args>
class HandlerList<Result(Args...)> {
public:
    using Handler = std::function<Result(Args...)>;
    using Id = std::uint64_t;

    // Adds a handler at the end; returns its id (never 0). Fails on an empty function.
    Id add(Handler handler) {
        if (!handler) {
            throw GameError("An empty handler cannot be added to a handler list");
        }
        const Id id = nextId_++;
        entries_.push_back({id, std::move(handler)});
        return id;
    }

    // Removes the handler with the id; false when there is none.
    bool remove(Id id) {
        const auto it = std::find_if(entries_.begin(), entries_.end(),
                                     [id](const Entry& entry) { return entry.id == id; });
        if (it == entries_.end()) {
            return false;
        }
        entries_.erase(it);
        return true;
    }

    void clear() { entries_.clear(); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }

    // Calls `visit` with each handler present when it starts, oldest first or newest first,
    // skipping those removed meanwhile, until `visit` returns true. Returns whether it did.
    template <class Visit>
    bool visit(bool newestFirst, Visit visit) {
        std::vector<Id> ids;
        ids.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            ids.push_back(entry.id);
        }
        if (newestFirst) {
            std::reverse(ids.begin(), ids.end());
        }
        for (const Id id : ids) {
            const auto it = std::find_if(entries_.begin(), entries_.end(),
                                         [id](const Entry& entry) { return entry.id == id; });
            if (it == entries_.end()) {
                continue;
            }
            // A copy, because the handler may clear this list and so destroy its original.
            const Handler handler = it->handler;
            if (visit(handler)) {
                return true;
            }
        }
        return false;
    }

    // Runs every handler present when it starts, in the order they were added.
    void invoke(Args... args) {
        visit(false, [&](const Handler& handler) {
            handler(args...);
            return false;
        });
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace inkvale
