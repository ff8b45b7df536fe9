#pragma once

namespace inkvale {

class PurchaseService;

// The in-app purchase service bound in the current Process by app/ (or a test). Observed,
// not owned: whoever binds it keeps it alive while it is bound and binds null before it goes.
class PurchaseServices {
public:
    PurchaseServices() = delete;

    static void bind(PurchaseService* service);
    // GameError "No in-app purchase service is bound" when nothing is.
    static PurchaseService& current();
    static bool has();
};

}  // namespace inkvale
