#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/GameError.h"
#include "platform/UrlOpener.h"

namespace inkvale {

// A test's system: keeps every address it was asked to open, in order, and opens nothing.
// With failWith set it throws that message instead, as a system without a browser would.
class RecordingUrlOpener final : public UrlOpener {
public:
    void openUrl(const std::string& url) override {
        if (failWith) {
            throw GameError(*failWith + ": " + url);
        }
        opened.push_back(url);
    }

    std::vector<std::string> opened;
    std::optional<std::string> failWith;
};

}  // namespace inkvale
