#pragma once

namespace inkvale {

class PurchaseService;

// The in-app purchase service, bound in the current Process by app/ (or a test) with a
// Binding<PurchaseService>. Observed, not owned: the binding ends before the service does.
class PurchaseServices {
public:
    PurchaseServices() = delete;

    // GameError naming the port when nothing is bound.
    static PurchaseService& current();
    static bool has();
};

}  // namespace inkvale
