#pragma once

namespace inkvale {

class AdvertisingService;

// The advertising service, bound in the current Process by app/ (or a test) with a
// Binding<AdvertisingService>. Observed, not owned: the binding ends before the service
// does.
class AdvertisingServices {
public:
    AdvertisingServices() = delete;

    // GameError naming the port when nothing is bound.
    static AdvertisingService& service();
    [[nodiscard]] static bool has();
};

}  // namespace inkvale
