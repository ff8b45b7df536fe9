/*
 * Runs HTTP requests side by side on one curl multi handle without blocking the caller. send()
 * sets up a Transfer, adds its easy handle to the multi handle and keeps it in transfers_. poll()
 * drives them all and passes finished ones to finish(), which builds the response, unlinks the
 * transfer and completes its answer. A transfer that cannot be set up or carried out ends as a
 * response with status 0 and a transportError, not as an exception.
 */
#include "platform/http/CurlHttpClient.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include <curl/curl.h>

#include "platform/GameError.h"

namespace inkvale {

// curl keeps raw pointers into this object (error buffer, POST body, write and private data), so
// its address must stay fixed: it is heap-allocated and can be neither copied nor moved. The easy
// handle has to leave the multi handle before this is destroyed.
struct CurlHttpClient::Transfer {
    HttpRequest request;
    Completion<HttpResponse> answer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    // Set by receive() so that finish() can tell an oversized body from other write errors.
    bool overBound = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    Transfer(Transfer&&) = delete;
    Transfer& operator=(Transfer&&) = delete;
    ~Transfer() {
        // The easy handle goes before the header list it refers to; either may be null when setup
        // stopped early.
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        if (headers != nullptr) {
            curl_slist_free_all(headers);
        }
    }
};

namespace {

CURLM* asMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

// Called by curl during curl_multi_perform with each piece of the body. With a bound of 10 and 8
// bytes held, a piece of 2 is kept, since the total may equal the bound, while a piece of 3 ends
// the transfer.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<CurlHttpClient::Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.request.maxBodyBytes) {
        transfer.overBound = true;
        // Anything but `bytes` makes curl stop the transfer with a write error.
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

std::string transportFailure(const std::string& url, std::string_view what) {
    return std::string(what) + " (" + url + ")";
}

// Sets one option; a refusal is a wiring fault of ours, reported with the option's name.
template <class Value>
void setOption(CURL* easy, CURLoption option, Value value, const char* name) {
    const CURLcode code = curl_easy_setopt(easy, option, value);
    if (code != CURLE_OK) {
        throw GameError(std::string("curl refused option ") + name + ": " +
                        curl_easy_strerror(code));
    }
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    // Reference counted by curl; paired with the cleanup in the destructor.
    const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) {
        throw GameError(std::string("curl could not start: ") + curl_easy_strerror(init));
    }
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        // The destructor does not run when a constructor throws, so the global init is undone
        // here.
        curl_global_cleanup();
        throw GameError("curl could not make a multi handle");
    }
}

CurlHttpClient::~CurlHttpClient() {
    // The loop walks a local list, so nothing set off by completing an answer can change the
    // vector being iterated.
    std::vector<std::unique_ptr<Transfer>> dropped = std::move(transfers_);
    for (const std::unique_ptr<Transfer>& transfer : dropped) {
        curl_multi_remove_handle(asMulti(multi_), transfer->easy);
        transfer->answer.complete(HttpResponse{
            0, "", transportFailure(transfer->request.url, "The HTTP client was closed")});
    }
    // Frees the easy handles after they left the multi handle and before that is cleaned up, the
    // order curl asks for.
    dropped.clear();
    curl_multi_cleanup(asMulti(multi_));
    curl_global_cleanup();
}

Completion<HttpResponse> CurlHttpClient::send(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    // Shares its state with the transfer's completion, so the caller's copy still works once the
    // transfer is stored, finished or, on an early return, destroyed.
    Completion<HttpResponse> answer = transfer->answer;
    const std::string& url = transfer->request.url;

    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        answer.complete(HttpResponse{0, "", transportFailure(url, "curl could not make a handle")});
        return answer;
    }
    CURL* easy = transfer->easy;
    try {
        setOption(easy, CURLOPT_URL, url.c_str(), "URL");
        setOption(easy, CURLOPT_PROTOCOLS_STR, "http,https", "PROTOCOLS_STR");
        setOption(easy, CURLOPT_FOLLOWLOCATION, 0L, "FOLLOWLOCATION");
        setOption(easy, CURLOPT_SSL_VERIFYPEER, 1L, "SSL_VERIFYPEER");
        setOption(easy, CURLOPT_SSL_VERIFYHOST, 2L, "SSL_VERIFYHOST");
        // No signals: they would reach the game's own handlers.
        setOption(easy, CURLOPT_NOSIGNAL, 1L, "NOSIGNAL");
        // Bounds the whole transfer, from connecting to the last byte; curl reads 0 as no limit.
        setOption(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer->request.timeout.count()),
                  "TIMEOUT_MS");
        setOption(easy, CURLOPT_WRITEFUNCTION, &receive, "WRITEFUNCTION");
        setOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()), "WRITEDATA");
        setOption(easy, CURLOPT_ERRORBUFFER, transfer->errorText.data(), "ERRORBUFFER");
        // Lets poll() get from the easy handle in curl's message back to this transfer.
        setOption(easy, CURLOPT_PRIVATE, static_cast<void*>(transfer.get()), "PRIVATE");
        if (transfer->request.method == HttpMethod::Post) {
            const std::string contentType = "Content-Type: " + transfer->request.contentType;
            transfer->headers = curl_slist_append(nullptr, contentType.c_str());
            // curl adds "Expect: 100-continue" to larger bodies and then waits for the server.
            transfer->headers = curl_slist_append(transfer->headers, "Expect:");
            // curl does not copy the list, so the transfer owns it until the easy handle is gone.
            setOption(easy, CURLOPT_HTTPHEADER, transfer->headers, "HTTPHEADER");
            // The explicit size lets a body contain zero bytes, where curl would otherwise stop at
            // the first. POSTFIELDS is not copied either and points into the request held by the
            // transfer.
            setOption(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(transfer->request.body.size()), "POSTFIELDSIZE");
            setOption(easy, CURLOPT_POSTFIELDS, transfer->request.body.c_str(), "POSTFIELDS");
        } else {
            setOption(easy, CURLOPT_HTTPGET, 1L, "HTTPGET");
        }
    } catch (const GameError& failure) {
        // The handle has not joined the multi handle yet, so destroying the transfer on return is
        // all the cleanup needed.
        answer.complete(HttpResponse{0, "", transportFailure(url, failure.what())});
        return answer;
    }
    const CURLMcode added = curl_multi_add_handle(asMulti(multi_), easy);
    if (added != CURLM_OK) {
        answer.complete(HttpResponse{
            0, "",
            transportFailure(
                url, std::string("curl refused the transfer: ") + curl_multi_strerror(added))});
        return answer;
    }
    // Stored only once curl has accepted it, so finish() and the destructor can remove the handle
    // of any stored transfer.
    transfers_.push_back(std::move(transfer));
    return answer;
}

void CurlHttpClient::poll() {
    if (transfers_.empty()) {
        return;
    }
    int running = 0;
    const CURLMcode performed = curl_multi_perform(asMulti(multi_), &running);
    if (performed != CURLM_OK) {
        // The multi handle itself failed: every transfer in it is lost.
        const std::string why = std::string("curl failed: ") + curl_multi_strerror(performed);
        std::vector<std::unique_ptr<Transfer>> lost = std::move(transfers_);
        for (const std::unique_ptr<Transfer>& transfer : lost) {
            curl_multi_remove_handle(asMulti(multi_), transfer->easy);
            transfer->answer.complete(
                HttpResponse{0, "", transportFailure(transfer->request.url, why)});
        }
        return;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(asMulti(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        // Owner and result are read before this call, because removing the easy handle in finish()
        // invalidates the message.
        finish(*static_cast<Transfer*>(owner), static_cast<int>(message->data.result));
    }
}

// A 404 or 500 is still CURLE_OK here: it arrives with its status and body and an empty
// transportError. Only a failed transfer keeps status 0, and any partial body is dropped.
void CurlHttpClient::finish(Transfer& transfer, int result) {
    const auto code = static_cast<CURLcode>(result);
    HttpResponse response;
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        response.body = std::move(transfer.body);
    } else if (transfer.overBound) {
        response.transportError = transportFailure(
            transfer.request.url, "The answer is larger than the bound of " +
                                      std::to_string(transfer.request.maxBodyBytes) + " bytes");
    } else {
        std::string why = curl_easy_strerror(code);
        // The buffer starts zeroed, so a leading zero means curl gave no detail beyond the general
        // text.
        if (transfer.errorText.front() != '\0') {
            why += ": ";
            why += transfer.errorText.data();
        }
        response.transportError = transportFailure(transfer.request.url, why);
    }
    curl_multi_remove_handle(asMulti(multi_), transfer.easy);
    const auto it = std::find_if(
        transfers_.begin(), transfers_.end(),
        [&transfer](const std::unique_ptr<Transfer>& held) { return held.get() == &transfer; });
    // Copied out because the erase destroys the transfer and leaves the parameter dangling.
    // Completing last means inFlight() no longer counts this request when its answer is delivered.
    Completion<HttpResponse> answer = transfer.answer;
    if (it != transfers_.end()) {
        transfers_.erase(it);
    }
    answer.complete(std::move(response));
}

int CurlHttpClient::inFlight() const {
    return static_cast<int>(transfers_.size());
}

}  // namespace inkvale
