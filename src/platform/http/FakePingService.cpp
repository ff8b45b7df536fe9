/*
 * Hands out probes whose result the test controls: each probe owns a shared flag that the service
 * watches weakly, so answerAll() reaches probes still alive and skips dropped ones.
 */
#include "platform/http/FakePingService.h"

namespace inkvale {

namespace {

// A template because Shared is private to FakePingService and cannot be named here.
template <class Shared>
class FakeProbe final : public PingProbe {
public:
    explicit FakeProbe(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    bool isDone() override { return shared_->answered; }

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace

std::unique_ptr<PingProbe> FakePingService::start(std::string_view host, std::uint16_t port) {
    started_.push_back(Target{std::string(host), port});
    auto shared = std::make_shared<Shared>();
    shared->answered = answering_;
    probes_.push_back(shared);
    return std::make_unique<FakeProbe<Shared>>(std::move(shared));
}

void FakePingService::answerAll() {
    for (const std::weak_ptr<Shared>& probe : probes_) {
        if (const std::shared_ptr<Shared> live = probe.lock()) {
            live->answered = true;
        }
    }
}

}  // namespace inkvale
