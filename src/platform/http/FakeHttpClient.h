#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace inkvale {

// An HTTP client for tests: answers scripted per address, every request recorded, answers
// given on the next poll() (so a routine sees them one frame later, as with the network).
// An address with no script gets a transport error naming it; with the network off every
// request gets one.
class FakeHttpClient final : public HttpClient {
public:
    Completion<HttpResponse> send(HttpRequest request) override;
    void poll() override;
    [[nodiscard]] int inFlight() const override { return static_cast<int>(pending_.size()); }

    // Every later request to exactly this address gets this answer.
    void answer(const std::string& url, long status, std::string body);
    // Requests to addresses without their own answer get this one.
    void answerOthers(long status, std::string body);
    void setNetworkOn(bool on) { networkOn_ = on; }
    // While held, poll() answers nothing; the requests stay in flight.
    void holdAnswers(bool hold) { holding_ = hold; }

    [[nodiscard]] const std::vector<HttpRequest>& requests() const { return requests_; }
    [[nodiscard]] int requestCount(const std::string& url) const;

private:
    struct Pending {
        HttpRequest request;
        Completion<HttpResponse> answer;
    };

    [[nodiscard]] HttpResponse responseFor(const HttpRequest& request) const;

    std::map<std::string, HttpResponse, std::less<>> answers_;
    std::optional<HttpResponse> others_;
    std::vector<Pending> pending_;
    std::vector<HttpRequest> requests_;
    bool networkOn_ = true;
    bool holding_ = false;
};

}  // namespace inkvale
