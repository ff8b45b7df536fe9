/*
 * Forwards two presenter interfaces to MessageControl's static functions, so the object holds no
 * state of its own.
 */
#include "MessageControlPresenters.h"

#include <utility>

#include "MessageControl.h"

namespace inkvale {

void MessageControlPresenters::showMessageBox(std::string_view title, std::string_view body,
                                              std::function<void()> yesAction,
                                              MessageAlignment alignment) {
    // yesAction arrives by value and is moved on, which spares a second copy.
    MessageControl::showMessageBox(title, body, std::move(yesAction), alignment);
}

void MessageControlPresenters::showToastMessage(std::string_view text) {
    MessageControl::showToastMessage(text);
}

}  // namespace inkvale
