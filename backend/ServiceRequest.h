#pragma once

#include <string>

namespace inkvale::backend {

// One HTTP request as the service sees it, whatever carried it.
struct ServiceRequest {
    std::string method;
    // The request target as sent: path and query, escapes not yet decoded.
    std::string target;
    std::string body;
    // The client's address, for log lines.
    std::string peer;
};

// The answer to one request.
struct ServiceResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    // The methods the address takes, sent as "Allow" with a 405.
    std::string allow;
};

}  // namespace inkvale::backend
