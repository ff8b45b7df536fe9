/*
 * Drives many simulated clients from one thread and records how the servers answer. Each client
 * has one request in flight: run() starts it through the begin lambda, and when libcurl reports it
 * done, books the outcome, moves the client to its next step and begins again. Once the deadline
 * has passed, a client whose request finishes gets no new one, and the run ends when none is left.
 * Latencies and acknowledged events gather in the Result, from which percentile() can then draw
 * its figures.
 */
#include "LoadRun.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <stdexcept>

#include <curl/curl.h>

namespace inkvale::backend::load {

namespace {

using Clock = std::chrono::steady_clock;

// The values index Result::kinds directly, so their order must match the list that run() fills in.
enum class Step { REGISTER, BATCH, SCORE };

struct CurlCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The game's form encoding of a POST body: unreserved printables stay, the rest is "%xx".
std::string formEncode(std::string_view text) {
    constexpr std::string_view ESCAPED = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    // Lower-case digits, taken byte by byte: "/" becomes "%2f", and the two UTF-8 bytes of "Г"
    // become "%d0%93".
    constexpr std::string_view HEX = "0123456789abcdef";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x20) {
            encoded += "%20";
        } else if (byte >= 0x21 && byte <= 0x7E && ESCAPED.find(c) == std::string_view::npos) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4U];
            encoded += HEX[byte & 0x0FU];
        }
    }
    return encoded;
}

// libcurl calls this once per piece of the answer, so it appends. Returning anything but the full
// byte count would make libcurl abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// One simulated game.
struct Client {
    std::string server;
    std::string uuid;
    Step step = Step::REGISTER;
    int batches = 0;
    std::unique_ptr<CURL, CurlCleanup> handle;
    std::unique_ptr<curl_slist, ListCleanup> headers;
    // libcurl reads this buffer in place while sending, so it must stay unchanged until the
    // transfer is over; the same goes for the header list.
    std::string body;
    std::string answer;
    Clock::time_point started;
    int sentEvents = 0;
};

// Builds one encoded POST body. The first event is a "quest_passed" and the others are "eye_used",
// with the name, date, guid and version repeated inside the parameters.
std::string batchOf(Client& client, int count, std::int64_t& guidCounter) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (int index = 0; index < count; ++index) {
        // The counter is shared by all clients and never goes back, so no two events of a run have
        // the same guid, even when a client sends many batches.
        const std::string guid = client.uuid + "-" + std::to_string(++guidCounter);
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        std::string name = "eye_used";
        // Every tenth event passes a quest, so scores (and the rating) keep changing.
        if (index == 0) {
            name = "quest_passed";
            parameters["questName"] = "Глава " + std::to_string(client.batches);
            parameters["author"] = "Лера Гусева";
            parameters["attempts"] = "1";
            // Scores stay within 100 to 499: counter 60 gives 420 % 400 = 20, hence 120.
            parameters["score"] = std::to_string(100 + (guidCounter * 7) % 400);
            parameters["step_history"] = "0,3,12,41,57";
        } else {
            parameters["questName"] = "Тайна старого маяка";
            parameters["action"] = std::to_string(index);
            parameters["step_history"] = std::to_string(index * 3);
            parameters["message"] = "Осталось глаз: " + std::to_string(count - index);
        }
        parameters["event_name"] = name;
        parameters["cdate"] = "1767225600123.4567";
        parameters["event_guid"] = guid;
        parameters["app_version"] = "4.00";
        events.push_back({{"eventName", name},
                          {"cdate", "1767225600123.4567"},
                          {"eventGuid", guid},
                          {"appVersion", "4.00"},
                          {"parameters", std::move(parameters)}});
    }
    return formEncode(nlohmann::ordered_json{{"events", std::move(events)}}.dump());
}

}  // namespace

// Takes the latencies by value because it sorts them; the caller's order is untouched.
double LoadRun::percentile(std::vector<double> latencies, double fraction) {
    if (latencies.empty()) {
        return 0;
    }
    std::sort(latencies.begin(), latencies.end());
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(latencies.size()));
    // The clamp covers a fraction of 1: four latencies give rank 4, which is brought back to index
    // 3.
    return latencies[std::min(rank, latencies.size() - 1)];
}

LoadRun::Result LoadRun::run(const Settings& settings) {
    // Without a server the modulo that spreads the clients below would divide by zero.
    if (settings.servers.empty() || settings.clients < 1 || settings.eventsPerBatch < 1) {
        throw std::runtime_error("The load run needs a server, a client and an event per batch");
    }
    Result result;
    std::random_device random;
    // The closing dash keeps runs apart when counting by prefix: "load-12-" does not match the
    // uuids of "load-123-".
    result.uuidPrefix = "load-" + std::to_string(random() % 1000000) + "-";
    result.kinds = {
        {"registration", 0, 0, {}}, {"event batch", 0, 0, {}}, {"score page", 0, 0, {}}};
    std::set<std::string> failureKinds;

    const std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
    std::vector<std::unique_ptr<Client>> clients;
    std::map<CURL*, Client*> byHandle;
    std::int64_t guidCounter = 0;

    // Starts the client's current step on a fresh handle, so POST options of a batch never leak
    // into a GET. Replacing the handle frees the old one, which must already be out of the multi
    // handle.
    const auto begin = [&](Client& client) {
        client.handle.reset(curl_easy_init());
        CURL* handle = client.handle.get();
        std::string url;
        client.answer.clear();
        switch (client.step) {
            case Step::REGISTER:
                url =
                    client.server + "android/api/v1/register/" + client.uuid + "?app_version=4.00";
                break;
            case Step::BATCH:
                url = client.server + "android/api/v2/event/" + client.uuid + "/batch";
                // Body and headers are replaced only now, after the handle that pointed at their
                // old contents is gone.
                client.body = batchOf(client, settings.eventsPerBatch, guidCounter);
                client.sentEvents = settings.eventsPerBatch;
                client.headers.reset(
                    curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
                curl_easy_setopt(handle, CURLOPT_HTTPHEADER, client.headers.get());
                curl_easy_setopt(handle, CURLOPT_POSTFIELDS, client.body.c_str());
                curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(client.body.size()));
                break;
            case Step::SCORE:
                url = client.server + "android/api/v1/score/" + client.uuid + "?count=10&page=-1";
                break;
        }
        // libcurl copies the URL, so the local string may end with this call.
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        // Also bounds the run: a request begun just before the deadline can prolong it by up to
        // about 60 seconds.
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &client.answer);
        client.started = Clock::now();
        byHandle[handle] = &client;
        curl_multi_add_handle(multi.get(), handle);
    };

    const Clock::time_point start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(settings.seconds));
    for (int index = 0; index < settings.clients; ++index) {
        auto client = std::make_unique<Client>();
        // With three servers, client 4 goes to server 4 % 3 = 1.
        client->server =
            settings.servers[static_cast<std::size_t>(index) % settings.servers.size()];
        client->uuid = result.uuidPrefix + std::to_string(index);
        // libcurl and byHandle now hold pointers into this client. It lives on the heap, so growth
        // of the vector does not move it.
        begin(*client);
        clients.push_back(std::move(client));
    }

    // Counts clients that still have a request under way, not handles.
    int running = settings.clients;
    while (running > 0) {
        int active = 0;
        curl_multi_perform(multi.get(), &active);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* handle = message->easy_handle;
            Client& client = *byHandle.at(handle);
            // Removed before begin() frees the handle, as a new handle may get the same address.
            byHandle.erase(handle);
            // Measured when the message is read, so time spent handling other clients' answers in
            // this loop is included.
            const double milliseconds =
                std::chrono::duration<double, std::milli>(Clock::now() - client.started).count();
            // Stays 0 when no HTTP answer arrived, for example after a refused connection.
            long status = 0;
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
            Kind& kind = result.kinds[static_cast<std::size_t>(client.step)];
            ++kind.requests;
            const bool ok = message->data.result == CURLE_OK && status == 200;
            if (ok) {
                kind.latencies.push_back(milliseconds);
                if (client.step == Step::BATCH) {
                    result.eventsAcknowledged += client.sentEvents;
                }
            } else {
                ++kind.failures;
                const std::string sample =
                    kind.name + ": " +
                    (message->data.result != CURLE_OK
                         ? std::string(curl_easy_strerror(message->data.result))
                         : "status " + std::to_string(status) + ": " +
                               client.answer.substr(0, 120));
                // Keeps the first ten distinct samples. The start of the answer is part of the
                // sample, so two errors with different bodies count as distinct.
                if (failureKinds.insert(sample).second && failureKinds.size() <= 10) {
                    result.failureSamples.push_back(sample);
                }
            }
            // Removal invalidates message, so everything needed from it has been read above.
            curl_multi_remove_handle(multi.get(), handle);
            if (Clock::now() >= deadline) {
                --running;
                continue;
            }
            // A registration that failed is tried again; after it, batches and pages alternate.
            if (client.step == Step::REGISTER) {
                client.step = ok ? Step::BATCH : Step::REGISTER;
            } else if (client.step == Step::BATCH) {
                // Counts failed batches too, so the quest name moves on either way.
                ++client.batches;
                client.step = Step::SCORE;
            } else {
                client.step = Step::BATCH;
            }
            begin(client);
        }
        if (running > 0) {
            // Sleeps until a socket has something to do, at most 100 ms, instead of spinning.
            curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
        }
    }
    // Includes the wait for the last answers, so it can exceed settings.seconds.
    result.elapsedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

}  // namespace inkvale::backend::load
