#pragma once

namespace inkvale {

class AdvertisingService;

// The advertising service bound in the current Process by app/ (or a test). Observed, not
// owned: whoever binds it keeps it alive while it is bound and binds null before it goes.
class AdvertisingServices {
public:
    AdvertisingServices() = delete;

    static void bind(AdvertisingService* service);
    // GameError "No advertising service is bound" when nothing is.
    static AdvertisingService& service();
    [[nodiscard]] static bool has();
};

}  // namespace inkvale
