#pragma once

#include <string>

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
};

}  // namespace inkvale
