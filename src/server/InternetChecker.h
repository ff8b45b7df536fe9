#pragma once

#include <cstdint>
#include <string>

#include "platform/Binding.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

class NetworkReachability;
class PingService;

// The connectivity probe. Its state is process-wide: `internetAvailable` (false at start),
// `waitingTime` (5 seconds at start) and the pending ping with the tick it started on.
// A check asks the device's reachability and, when some network is there, pings the ping
// target; each fixed tick then looks at the pending ping: answered means available, no
// answer after `waitingTime` seconds means not. Callers never wait on the flag, they read it
// later (or at once, seeing the previous result).
//
// The live checker is the newest one still standing in the current Process (each binds
// itself with a Binding<InternetChecker> for its life); the static operations fail with
// "Can't find InternetChecker" when there is none.
class InternetChecker {
public:
    static constexpr double DEFAULT_WAITING_TIME = 5.0;

    // Runs checkInternetConnection() at once and follows the pending ping on the loop's fixed
    // ticks for as long as it lives.
    InternetChecker(GameLoop& loop, NetworkReachability& reachability, PingService& ping,
                    std::string pingHost, std::uint16_t pingPort);
    ~InternetChecker();
    InternetChecker(const InternetChecker&) = delete;
    InternetChecker& operator=(const InternetChecker&) = delete;
    InternetChecker(InternetChecker&&) = delete;
    InternetChecker& operator=(InternetChecker&&) = delete;

    [[nodiscard]] static bool internetAvailable();
    [[nodiscard]] static double waitingTime();
    [[nodiscard]] static bool pingPending();

    // With no network reported the flag becomes false; otherwise a ping starts.
    static void checkInternetConnection();
    // Keeps `seconds` as the waiting time, then checks.
    static void updateInternetStatus(double seconds);

    // One fixed tick: a pending ping that answered sets the flag, one older than the waiting
    // time clears it; either way it is dropped.
    void fixedUpdate();

private:
    static InternetChecker& live();
    void check();

    GameLoop& loop_;
    NetworkReachability& reachability_;
    PingService& ping_;
    std::string pingHost_;
    std::uint16_t pingPort_;
    GameLoop::CallbackId tick_;
    Binding<InternetChecker> live_;
};

}  // namespace inkvale
