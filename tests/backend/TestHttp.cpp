/*
 * Runs one blocking libcurl transfer per call and returns the outcome as a plain value. Both
 * public methods go through perform, where a null body means GET and a non-null one a form POST.
 * Two callbacks fill the answer while the transfer runs; the status and content type are read from
 * the handle afterwards. A failed transfer is not thrown but described in transportError.
 */
#include "TestHttp.h"

#include <memory>

#include <curl/curl.h>
#include <strings.h>

namespace inkvale::backend::test {

namespace {

struct CurlCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// libcurl may deliver the body in several pieces, hence the append. Returning any other count than
// the one received would abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Called for each header line, and header names are matched without regard to case. "Allow: GET,
// POST" with its line ending is stored as "GET, POST"; other lines are accepted and ignored.
std::size_t header(char* data, std::size_t size, std::size_t count, void* target) {
    const std::string line(data, size * count);
    const std::string name = "allow:";
    if (line.size() > name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
        std::string value = line.substr(name.size());
        while (!value.empty() && (value.front() == ' ')) {
            value.erase(0, 1);
        }
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) {
            value.pop_back();
        }
        static_cast<TestHttp::Answer*>(target)->allow = value;
    }
    return size * count;
}

TestHttp::Answer perform(const std::string& url, const std::string* body) {
    TestHttp::Answer answer;
    const std::unique_ptr<CURL, CurlCleanup> handle(curl_easy_init());
    std::unique_ptr<curl_slist, ListCleanup> headers;
    curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(handle.get(), CURLOPT_HEADERFUNCTION, header);
    curl_easy_setopt(handle.get(), CURLOPT_HEADERDATA, &answer);
    if (body != nullptr) {
        headers.reset(
            curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
        curl_easy_setopt(handle.get(), CURLOPT_HTTPHEADER, headers.get());
        // libcurl does not copy these bytes, so the body must outlive the transfer. The explicit
        // size below lets it contain zero bytes.
        curl_easy_setopt(handle.get(), CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(handle.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(body->size()));
    }
    const CURLcode result = curl_easy_perform(handle.get());
    if (result != CURLE_OK) {
        answer.transportError = curl_easy_strerror(result);
        // The status is still 0 here, but the body may already hold a part of the response.
        return answer;
    }
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &answer.status);
    char* type = nullptr;
    curl_easy_getinfo(handle.get(), CURLINFO_CONTENT_TYPE, &type);
    // The string belongs to the handle, so it is copied before the handle is cleaned up. It is
    // null when the response had no Content-Type.
    answer.contentType = type != nullptr ? type : "";
    return answer;
}

}  // namespace

TestHttp::Answer TestHttp::get(const std::string& url) {
    return perform(url, nullptr);
}

TestHttp::Answer TestHttp::post(const std::string& url, const std::string& body) {
    return perform(url, &body);
}

}  // namespace inkvale::backend::test
