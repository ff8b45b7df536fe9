#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"

namespace inkvale {

// How each backend client judges an answer and what it logs about it. There is no answer
// envelope: the status code and the body are all there is.
class BackendAnswer {
public:
    enum class Rule {
        // Registration, user id and the music bundle: any status below 400.
        BelowHttpError,
        // Score pages, promotions and event batches: exactly HTTP_OK (200).
        ExactlyHttpOk,
    };

    // No transport error and a status the rule accepts.
    static bool succeeded(const HttpResponse& response, Rule rule);
    // "status = {0}, message = {1}": the status and the body; when no answer arrived the
    // message is the transport error, so the log says why.
    static std::string logLine(const HttpResponse& response);

    // The characters of a body a log line quotes at most.
    static constexpr std::size_t SHORT_BODY_CHARACTERS = 120;

    // The user id a registration or user id answer carries in its body: a decimal integer
    // that fits the backend's signed 64-bit id (an optional minus and 1 to 19 digits), with
    // blanks around it allowed and dropped. Absent for anything else (an error page, an
    // empty body, a number out of range), which the client takes as a failed answer: the
    // id is kept in the save and shown to the player, so garbage must not become it.
    static std::optional<std::string> userId(std::string_view body);

    // A body as a log line quotes it: whole when short, else its first SHORT_BODY_CHARACTERS
    // characters, "..." and its size in bytes; line breaks and other control characters are
    // escaped ("\n", "\x1b"), so a hostile answer cannot forge log lines.
    static std::string shortBody(std::string_view body);
};

}  // namespace inkvale
