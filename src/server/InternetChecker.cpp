/*
 * Keeps one process-wide answer to whether the internet is reachable. A check either clears the
 * flag at once, when the device reports no network, or starts a ping; fixedUpdate then settles
 * that ping on a later tick, by answer or by timeout. The flag, waiting time and pending ping live
 * in the current Process rather than in a checker, so they carry over when one checker replaces
 * another.
 */
#include "server/InternetChecker.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/http/NetworkReachability.h"
#include "platform/http/PingService.h"

namespace inkvale {

namespace {

struct InternetCheckerState {
    bool internetAvailable = false;
    double waitingTime = InternetChecker::DEFAULT_WAITING_TIME;
    std::unique_ptr<PingProbe> pendingPing;
    // Counted in fixed ticks, so the waiting time is measured on the ticks that look at it.
    std::uint64_t pingStartTick = 0;
};

InternetCheckerState& state() {
    return Process::current().state<InternetCheckerState>();
}

}  // namespace

InternetChecker::InternetChecker(GameLoop& loop, NetworkReachability& reachability,
                                 PingService& ping, std::string pingHost, std::uint16_t pingPort)
    : loop_(loop),
      reachability_(reachability),
      ping_(ping),
      pingHost_(std::move(pingHost)),
      pingPort_(pingPort),
      tick_(loop.onFixedTick([this] { fixedUpdate(); })),
      live_(*this) {
    // Runs last, once every member that check() reads is set.
    check();
}

// The tick callback holds this, so it has to leave the loop before the object goes.
InternetChecker::~InternetChecker() {
    loop_.remove(tick_);
}

InternetChecker& InternetChecker::live() {
    InternetChecker* checker = Binding<InternetChecker>::bound();
    if (checker == nullptr) {
        throw GameError("Can't find InternetChecker");
    }
    return *checker;
}

bool InternetChecker::internetAvailable() {
    return state().internetAvailable;
}

double InternetChecker::waitingTime() {
    return state().waitingTime;
}

bool InternetChecker::pingPending() {
    return state().pendingPing != nullptr;
}

void InternetChecker::checkInternetConnection() {
    live().check();
}

void InternetChecker::updateInternetStatus(double seconds) {
    // With NaN or positive infinity the timeout comparison in fixedUpdate would never hold, and an
    // unanswered ping would stay pending.
    if (!std::isfinite(seconds)) {
        throw GameError("InternetChecker waiting time is not a number: " + std::to_string(seconds));
    }
    state().waitingTime = seconds;
    checkInternetConnection();
}

void InternetChecker::check() {
    InternetCheckerState& current = state();
    if (reachability_.reachability() == Reachability::NotReachable) {
        current.internetAvailable = false;
        return;
    }
    // Replaces a ping still pending and restarts its wait. The flag keeps its previous value until
    // this ping settles.
    current.pendingPing = ping_.start(pingHost_, pingPort_);
    current.pingStartTick = loop_.fixedTickCount();
}

void InternetChecker::fixedUpdate() {
    InternetCheckerState& current = state();
    // Only the live checker follows the shared ping.
    if (Binding<InternetChecker>::bound() != this || !current.pendingPing) {
        return;
    }
    // Looked at before the timeout, so an answer seen on the very tick the waiting time runs out
    // still counts as available.
    if (current.pendingPing->isDone()) {
        current.internetAvailable = true;
        current.pendingPing.reset();
        return;
    }
    const auto ticks = static_cast<double>(loop_.fixedTickCount() - current.pingStartTick);
    // Ticks are 0.02 s each; the small slack keeps 250 ticks equal to 5 seconds.
    if (ticks * GameLoop::FIXED_DELTA_TIME >= current.waitingTime - 1e-9) {
        current.internetAvailable = false;
        current.pendingPing.reset();
    }
}

}  // namespace inkvale
