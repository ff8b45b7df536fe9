#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/PingService.h"

namespace inkvale {

// A ping for tests: records the targets; its probes answer once the test says the target
// answers (answering() true when started or later, through answerAll()).
class FakePingService final : public PingService {
public:
    struct Target {
        std::string host;
        std::uint16_t port;
    };

    std::unique_ptr<PingProbe> start(std::string_view host, std::uint16_t port) override;

    // Pings started from now on answer at once (true) or never (false).
    void setAnswering(bool answering) { answering_ = answering; }
    // Every ping in flight answers.
    void answerAll();

    [[nodiscard]] const std::vector<Target>& started() const { return started_; }

private:
    struct Shared {
        bool answered = false;
    };

    std::vector<Target> started_;
    std::vector<std::weak_ptr<Shared>> probes_;
    bool answering_ = false;
};

}  // namespace inkvale
