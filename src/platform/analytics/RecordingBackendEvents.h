#pragma once

#include <utility>
#include <vector>

#include "platform/analytics/BackendEventSink.h"

namespace inkvale {

// A test's backend: keeps every event reported, in order, with its parameters and whether
// it asked to be sent at once.
class RecordingBackendEvents final : public BackendEventSink {
public:
    struct Sent {
        EventEnum event;
        EventParameters parameters;
        bool forceSending = false;
    };

    void sendEvent(EventEnum event, EventParameters parameters, bool forceSending) override {
        sent.push_back(Sent{event, std::move(parameters), forceSending});
    }

    // The events of that kind, in order.
    [[nodiscard]] std::vector<Sent> of(EventEnum event) const {
        std::vector<Sent> found;
        for (const Sent& one : sent) {
            if (one.event == event) {
                found.push_back(one);
            }
        }
        return found;
    }

    std::vector<Sent> sent;
};

}  // namespace inkvale
