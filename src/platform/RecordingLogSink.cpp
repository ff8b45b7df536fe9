/*
 * Copies each line into the list for its level; the order between the two lists is not kept.
 */
#include "RecordingLogSink.h"

namespace inkvale {

void RecordingLogSink::info(std::string_view line) {
    infoLines_.emplace_back(line);
}

void RecordingLogSink::error(std::string_view line) {
    errorLines_.emplace_back(line);
}

void RecordingLogSink::clear() {
    infoLines_.clear();
    errorLines_.clear();
}

}  // namespace inkvale
