#include "ConsoleLogSink.h"

#include <iostream>

namespace inkvale {

void ConsoleLogSink::info(std::string_view line) {
    std::cout << line << '\n';
}

void ConsoleLogSink::error(std::string_view line) {
    std::cerr << line << std::endl;
}

}  // namespace inkvale
