#pragma once

#include <string>

namespace inkvale::backend::test {

// Plain blocking HTTP for the backend's tests, over libcurl: one request at a time, the
// answer's status, body and content type. Loopback only.
class TestHttp {
public:
    struct Answer {
        long status = 0;
        std::string body;
        std::string contentType;
        std::string allow;
        // Empty unless the transfer itself failed.
        std::string transportError;
    };

    static Answer get(const std::string& url);
    // A form POST, as the game sends its event batches.
    static Answer post(const std::string& url, const std::string& body);
};

}  // namespace inkvale::backend::test
