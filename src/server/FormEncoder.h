#pragma once

#include <string>
#include <string_view>

namespace inkvale {

// The encoding of a POST body sent to the backend as "application/x-www-form-urlencoded":
// printable ASCII stays as it is, except the 25 characters the backend's form parser would
// read as syntax (@ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] `), which become "%" and
// two lower-case hex digits like every other byte; a space becomes "%20".
class FormEncoder {
public:
    static std::string encode(std::string_view text);
    // True when the printable ASCII byte is one of the 25 that are escaped.
    static bool isEscapedPrintable(char c);
};

}  // namespace inkvale
