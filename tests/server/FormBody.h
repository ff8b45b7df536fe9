#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/TextUtil.h"

namespace inkvale::test {

// The text a form-encoded POST body stands for: every "%XX" back to its byte. What the
// backend does before it reads the JSON.
inline std::string formDecoded(std::string_view body) {
    std::string text;
    text.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '%') {
            text += body[i];
            continue;
        }
        if (i + 2 >= body.size() || TextUtil::hexDigitValue(body[i + 1]) < 0 ||
            TextUtil::hexDigitValue(body[i + 2]) < 0) {
            throw std::invalid_argument("bad escape at " + std::to_string(i) + " in the body");
        }
        text += static_cast<char>(TextUtil::hexDigitValue(body[i + 1]) * 16 +
                                  TextUtil::hexDigitValue(body[i + 2]));
        i += 2;
    }
    return text;
}

}  // namespace inkvale::test
