#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MessageBoxPresenter.h"

namespace inkvale {

// Keeps the boxes it is asked to show, with their actions, so a test can confirm one.
// Bound until the dialogs controller exists.
class RecordingMessageBoxes final : public MessageBoxPresenter {
public:
    struct Box {
        std::string title;
        std::string body;
        std::function<void()> yesAction;
        MessageAlignment alignment = MessageAlignment::CENTER;
    };

    void showMessageBox(std::string_view title, std::string_view body,
                        std::function<void()> yesAction, MessageAlignment alignment) override;

    [[nodiscard]] const std::vector<Box>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }

private:
    std::vector<Box> boxes_;
};

}  // namespace inkvale
