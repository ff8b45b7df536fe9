/*
 * Lets an address through to the bound opener only after checks on its text: the scheme, then the
 * bytes, then the start of the host. open() checks before it looks up the binding, so a refused
 * address is reported as such even when nothing is bound.
 */
#include "UrlOpener.h"

#include <array>
#include <cstddef>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

constexpr std::array<std::string_view, 2> WEB_SCHEMES = {"http://", "https://"};

// The address as an error message may quote it: control bytes written as \xNN, so a
// refused address cannot break the log line it is named in.
std::string quoted(std::string_view url) {
    constexpr std::string_view HEX = "0123456789ABCDEF";
    std::string text = "\"";
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // A line feed, 0x0A, is written as \x0A: its upper and lower four bits, 0 and 10, each
        // pick a digit from HEX.
        if (byte < 0x20U || byte == 0x7FU) {
            text += "\\x";
            text += HEX[byte >> 4U];
            text += HEX[byte & 0x0FU];
        } else {
            text += c;
        }
    }
    return text + "\"";
}

[[noreturn]] void refuse(std::string_view url, std::string_view reason) {
    throw GameError("Refused to open the address " + quoted(url) + ": " + std::string(reason));
}

}  // namespace

void UrlOpener::open(std::string_view url) {
    requireWebAddress(url);
    Binding<UrlOpener>::current().openUrl(std::string(url));
}

void UrlOpener::requireWebAddress(std::string_view url) {
    std::size_t schemeLength = 0;
    for (const std::string_view scheme : WEB_SCHEMES) {
        // At most one scheme can match, as the fifth character is a colon in one and an "s" in the
        // other.
        if (url.size() >= scheme.size() &&
            TextUtil::equalsIgnoreAsciiCase(url.substr(0, scheme.size()), scheme)) {
            schemeLength = scheme.size();
        }
    }
    if (schemeLength == 0) {
        refuse(url, "only http:// and https:// addresses are opened");
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte matters: where char is signed, UTF-8 bytes from 0x80 up would be
        // negative and be refused as control characters.
        if (byte <= 0x20U || byte == 0x7FU) {
            refuse(url, "it holds a space or a control character");
        }
    }
    const std::string_view rest = url.substr(schemeLength);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        refuse(url, "it names no host");
    }
}

}  // namespace inkvale
