/*
 * Appends each requested box to a list without running its action; title and body are copied
 * because the views may not outlive the call.
 */
#include "RecordingMessageBoxes.h"

namespace inkvale {

void RecordingMessageBoxes::showMessageBox(std::string_view title, std::string_view body,
                                           std::function<void()> yesAction,
                                           MessageAlignment alignment) {
    boxes_.push_back(Box{std::string(title), std::string(body), std::move(yesAction), alignment});
}

}  // namespace inkvale
