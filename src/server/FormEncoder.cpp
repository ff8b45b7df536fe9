#include "server/FormEncoder.h"

namespace inkvale {

namespace {

constexpr std::string_view kEscapedPrintable = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr std::string_view kLowerHex = "0123456789abcdef";

}  // namespace

bool FormEncoder::isEscapedPrintable(char c) {
    return kEscapedPrintable.find(c) != std::string_view::npos;
}

std::string FormEncoder::encode(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x20) {
            encoded += "%20";
        } else if (byte >= 0x21 && byte <= 0x7E && !isEscapedPrintable(c)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kLowerHex[byte >> 4U];
            encoded += kLowerHex[byte & 0x0FU];
        }
    }
    return encoded;
}

}  // namespace inkvale
