#pragma once

namespace inkvale {

class CloudSaveService;

// The cloud saved-games service bound in the current Process by app/ (or a test) with a
// Binding<CloudSaveService>. Observed, not owned.
class CloudServices {
public:
    CloudServices() = delete;

    // GameError naming the port when nothing is bound.
    static CloudSaveService& current();
    static bool has();
};

}  // namespace inkvale
