/*
 * Each log line goes straight to a standard stream, and errors are explicitly flushed.
 */
#include "ConsoleLogSink.h"

#include <iostream>

namespace inkvale {

void ConsoleLogSink::info(std::string_view line) {
    (infoToStandardError_ ? std::cerr : std::cout) << line << '\n';
}

void ConsoleLogSink::error(std::string_view line) {
    std::cerr << line << std::endl;
}

}  // namespace inkvale
