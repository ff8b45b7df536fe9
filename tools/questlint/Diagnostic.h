#pragma once

#include <string>

namespace inkvale {

// One finding about a quest file, printed as "FILE:LINE: message" (a warning adds
// "warning: " before the message). Line 0 means the finding is about the file as a whole.
struct Diagnostic {
    int line = 0;
    std::string message;
    bool warning = false;
};

}  // namespace inkvale
