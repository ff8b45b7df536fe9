#pragma once

#include <functional>
#include <string_view>

#include "MessageAlignment.h"

namespace inkvale {

// Shows a message box with a single "Ok" button. The dialogs controller implements it;
// the logger uses it for critical errors.
class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // `yesAction` may be empty; it runs when the player confirms the box.
    virtual void showMessageBox(std::string_view title, std::string_view body,
                                std::function<void()> yesAction, MessageAlignment alignment) = 0;
};

}  // namespace inkvale
