#pragma once

#include "platform/log/MessageBoxPresenter.h"
#include "platform/log/ToastPresenter.h"

namespace inkvale {

// MessageControl seen through the ports that code below the dialogs uses: the logger's
// critical-error box and the quest engine's item toasts.
class MessageControlPresenters final : public MessageBoxPresenter, public ToastPresenter {
public:
    void showMessageBox(std::string_view title, std::string_view body,
                        std::function<void()> yesAction, MessageAlignment alignment) override;
    void showToastMessage(std::string_view text) override;
};

}  // namespace inkvale
