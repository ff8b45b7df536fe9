/*
 * Percent-encodes text one byte at a time, so a multi-byte UTF-8 character becomes one escape for
 * each of its bytes.
 */
#include "server/FormEncoder.h"

namespace inkvale {

namespace {

constexpr std::string_view ESCAPED_PRINTABLE = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr std::string_view LOWER_HEX = "0123456789abcdef";

}  // namespace

bool FormEncoder::isEscapedPrintable(char c) {
    return ESCAPED_PRINTABLE.find(c) != std::string_view::npos;
}

std::string FormEncoder::encode(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes above 0x7F would be negative and index outside LOWER_HEX
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x20) {
            encoded += "%20";
        } else if (byte >= 0x21 && byte <= 0x7E && !isEscapedPrintable(c)) {
            encoded += c;
        } else {
            encoded += '%';
            // High half first: 0xC3 gives "%c3".
            encoded += LOWER_HEX[byte >> 4U];
            encoded += LOWER_HEX[byte & 0x0FU];
        }
    }
    return encoded;
}

}  // namespace inkvale
