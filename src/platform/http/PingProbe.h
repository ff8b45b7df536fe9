#pragma once

namespace inkvale {

// One ping on its way. The connectivity probe asks it once per fixed tick whether the
// answer has come; dropping the probe abandons the ping.
class PingProbe {
public:
    PingProbe() = default;
    PingProbe(const PingProbe&) = delete;
    PingProbe& operator=(const PingProbe&) = delete;
    PingProbe(PingProbe&&) = delete;
    PingProbe& operator=(PingProbe&&) = delete;
    virtual ~PingProbe() = default;

    // True once the target answered; never blocks.
    virtual bool isDone() = 0;
};

}  // namespace inkvale
