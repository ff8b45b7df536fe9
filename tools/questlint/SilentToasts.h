#pragma once

#include <string>
#include <string_view>

#include "platform/log/ToastPresenter.h"

namespace inkvale {

// Keeps the last toast an answer action showed instead of putting it on a screen.
class SilentToasts final : public ToastPresenter {
public:
    void showToastMessage(std::string_view text) override { lastToast = text; }
    std::string lastToast;
};

}  // namespace inkvale
