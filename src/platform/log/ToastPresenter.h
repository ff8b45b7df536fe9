#pragma once

#include <string_view>

namespace inkvale {

// Shows a short message over the screen that fades by itself; lines are separated by
// line feeds. The dialogs controller implements it.
class ToastPresenter {
public:
    virtual ~ToastPresenter() = default;
    virtual void showToastMessage(std::string_view text) = 0;
};

}  // namespace inkvale
