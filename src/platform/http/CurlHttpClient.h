#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace inkvale {

// The HTTP client on libcurl's multi interface. send() only queues the transfer; poll()
// moves every transfer along as far as it can go without waiting (curl_multi_perform) and
// completes the finished ones, so a frame never blocks on the network. https certificates
// and host names are verified; only http and https are spoken; redirects are not followed
// (the backend answers in place, and a 3xx is an answer like any other).
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    // The transfers still in flight are dropped; their completions get a transport error.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;
    CurlHttpClient(CurlHttpClient&&) = delete;
    CurlHttpClient& operator=(CurlHttpClient&&) = delete;

    Completion<HttpResponse> send(HttpRequest request) override;
    void poll() override;
    [[nodiscard]] int inFlight() const override;

    // One request in flight; opaque outside the client's own file.
    struct Transfer;

private:
    void finish(Transfer& transfer, int result);

    // CURLM*, kept opaque so that curl's header stays inside this file pair.
    void* multi_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace inkvale
