/*
 * Answers requests from a script held in memory. send() records each request and queues it with a
 * fresh completion; poll() empties the queue and completes each entry with what responseFor()
 * picks at that moment, so a script or network state set after send() still applies.
 */
#include "platform/http/FakeHttpClient.h"

#include <algorithm>
#include <utility>

namespace inkvale {

Completion<HttpResponse> FakeHttpClient::send(HttpRequest request) {
    requests_.push_back(request);
    pending_.push_back(Pending{std::move(request), Completion<HttpResponse>{}});
    return pending_.back().answer;
}

void FakeHttpClient::poll() {
    if (holding_) {
        return;
    }
    // Answers are taken out first: a routine may send again while the loop resumes it.
    std::vector<Pending> due = std::move(pending_);
    pending_.clear();
    for (Pending& pending : due) {
        pending.answer.complete(responseFor(pending.request));
    }
}

// The network being off wins over every script, and an answer for the exact address wins over the
// general one.
HttpResponse FakeHttpClient::responseFor(const HttpRequest& request) const {
    if (!networkOn_) {
        return HttpResponse{0, "", "Couldn't connect to server (" + request.url + ")"};
    }
    HttpResponse response;
    if (const auto it = answers_.find(request.url); it != answers_.end()) {
        response = it->second;
    } else if (others_) {
        response = *others_;
    } else {
        return HttpResponse{0, "", "No answer scripted for " + request.url};
    }
    // A body of exactly maxBodyBytes passes; one byte more turns into a transport error and the
    // scripted status is lost.
    if (response.body.size() > request.maxBodyBytes) {
        return HttpResponse{0, "",
                            "The answer is larger than the bound of " +
                                std::to_string(request.maxBodyBytes) + " bytes (" + request.url +
                                ")"};
    }
    return response;
}

void FakeHttpClient::answer(const std::string& url, long status, std::string body) {
    // Scripting the same address again replaces its earlier answer.
    answers_[url] = HttpResponse{status, std::move(body), ""};
}

void FakeHttpClient::answerOthers(long status, std::string body) {
    others_ = HttpResponse{status, std::move(body), ""};
}

int FakeHttpClient::requestCount(const std::string& url) const {
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&url](const HttpRequest& r) { return r.url == url; }));
}

}  // namespace inkvale
