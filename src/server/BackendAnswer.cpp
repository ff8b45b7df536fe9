/*
 * Judges backend responses and prepares their text for use and for logs. The functions are static
 * and keep no state: a client picks the rule for succeeded, then reads the body itself or through
 * userId, while logLine and shortBody produce log text.
 */
#include "server/BackendAnswer.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "platform/TextUtil.h"
#include "server/ServerSettings.h"

namespace inkvale {

bool BackendAnswer::succeeded(const HttpResponse& response, Rule rule) {
    if (!response.arrived()) {
        return false;
    }
    switch (rule) {
        case Rule::BelowHttpError:
            // A redirect such as 302 passes and 404 does not; a status of zero or less is refused
            // too.
            return response.status > 0 && response.status < 400;
        case Rule::ExactlyHttpOk:
            return response.status == ServerSettings::HTTP_OK;
    }
    // Both enumerators return inside the switch, so this is reached only by a value outside the
    // enum.
    return false;
}

std::string BackendAnswer::logLine(const HttpResponse& response) {
    return "status = " + std::to_string(response.status) +
           ", message = " + (response.arrived() ? response.body : response.transportError);
}

std::optional<std::string> BackendAnswer::userId(std::string_view body) {
    const std::string_view text = TextUtil::trim(body);
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    // The minus is not counted, so "-12" has two digits. This also rejects an empty body and a
    // lone minus.
    if (digits.empty() || digits.size() > 19) {
        return std::nullopt;
    }
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Nineteen digits may still be over the largest 64-bit value.
    std::int64_t value = 0;
    // Parsing serves as the range check: 9223372036854775807 passes and 9223372036854775808 fails.
    // The parsed value is dropped and the trimmed text returned, so leading zeros survive.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return std::string(text);
}

std::string BackendAnswer::shortBody(std::string_view body) {
    const std::string_view shown = TextUtil::firstCharacters(body, SHORT_BODY_CHARACTERS);
    std::string quoted;
    quoted.reserve(shown.size());
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            // Bytes from 0x80 up fall through to the last branch unchanged, which keeps UTF-8 text
            // readable.
            quoted += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02x", static_cast<unsigned>(byte));
            quoted += escaped.data();
        } else {
            quoted += c;
        }
    }
    // The sizes compared are in bytes before escaping, so escapes that lengthen the text don't
    // make it look cut.
    if (shown.size() < body.size()) {
        quoted += "... (" + std::to_string(body.size()) + " bytes)";
    }
    return quoted;
}

}  // namespace inkvale
