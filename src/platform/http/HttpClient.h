#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/loop/Completion.h"

namespace inkvale {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent only with Post; the game's backend takes form-encoded text bodies.
    std::string body;
    std::string contentType = "application/x-www-form-urlencoded";
    std::chrono::milliseconds timeout{30000};
    // An answer whose body grows past this many bytes fails as a transport error naming the
    // bound; the backend's answers are short texts and JSON, the music bundle asks for more.
    std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;

    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = std::size_t{4} * 1024U * 1024U;

    static HttpRequest get(std::string address) {
        HttpRequest request;
        request.url = std::move(address);
        return request;
    }
    static HttpRequest post(std::string address, std::string formBody) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = std::move(address);
        request.body = std::move(formBody);
        return request;
    }
};

struct HttpResponse {
    // The HTTP status code; 0 when no answer arrived.
    long status = 0;
    std::string body;
    // Empty when an answer arrived; otherwise what went wrong on the way (no connection,
    // timeout, certificate refused...), naming the address.
    std::string transportError;

    [[nodiscard]] bool arrived() const { return transportError.empty(); }
};

// The platform's HTTP client. Requests run side by side; none blocks a frame. The answer is
// delivered through the completion (a transport failure is an answer with transportError set,
// never a thrown failure), so a routine writes `HttpResponse r = co_await client.send(...).wait()`.
class HttpClient {
public:
    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    HttpClient(HttpClient&&) = delete;
    HttpClient& operator=(HttpClient&&) = delete;
    virtual ~HttpClient() = default;

    virtual Completion<HttpResponse> send(HttpRequest request) = 0;
    // Moves the requests in flight along and completes the finished ones; the loop calls it
    // once per frame.
    virtual void poll() = 0;
    [[nodiscard]] virtual int inFlight() const = 0;
};

}  // namespace inkvale
