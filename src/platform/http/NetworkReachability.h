#pragma once

namespace inkvale {

// How the device says it can reach a network.
enum class Reachability { NotReachable, ViaLocalNetwork, ViaCarrierData };

// The operating system's view of the network, asked without waiting.
class NetworkReachability {
public:
    NetworkReachability() = default;
    NetworkReachability(const NetworkReachability&) = delete;
    NetworkReachability& operator=(const NetworkReachability&) = delete;
    NetworkReachability(NetworkReachability&&) = delete;
    NetworkReachability& operator=(NetworkReachability&&) = delete;
    virtual ~NetworkReachability() = default;

    [[nodiscard]] virtual Reachability reachability() const = 0;
};

}  // namespace inkvale
