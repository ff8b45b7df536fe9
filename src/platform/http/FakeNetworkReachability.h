#pragma once

#include "platform/http/NetworkReachability.h"

namespace inkvale {

// Reachability as the test sets it; by local network unless told otherwise.
class FakeNetworkReachability final : public NetworkReachability {
public:
    [[nodiscard]] Reachability reachability() const override { return reachability_; }
    void set(Reachability reachability) { reachability_ = reachability; }

private:
    Reachability reachability_ = Reachability::ViaLocalNetwork;
};

}  // namespace inkvale
