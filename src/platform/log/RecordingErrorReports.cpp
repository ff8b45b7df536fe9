/*
 * Appends each report to an in-memory list in call order, copying the name so the caller's text
 * may go away.
 */
#include "RecordingErrorReports.h"

namespace inkvale {

void RecordingErrorReports::sendEvent(std::string_view eventName,
                                      std::map<std::string, std::string> parameters,
                                      bool forceSending) {
    reports_.push_back(Report{std::string(eventName), std::move(parameters), forceSending});
}

}  // namespace inkvale
