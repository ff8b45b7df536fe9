/*
 * Answers the game's backend requests without knowing the HTTP transport. handle() splits the
 * target into path and query, finds the row of the route table that fits, decodes and checks the
 * values, and calls the row's handler through a member pointer. Handlers read a Parsed, ask the
 * store or the music folder, and return a response. Helpers and handlers refuse a request by
 * throwing Refusal, which handle() turns into a logged error answer; other standard exceptions
 * become status 500.
 */
#include "BackendService.h"

#include <array>
#include <charconv>
#include <map>
#include <utility>
#include <vector>

#include "BackendError.h"
#include "BackendStore.h"
#include "EventBatchParser.h"

namespace inkvale::backend {

namespace {

// A request the service answers with an error status; thrown by the handlers, answered and
// logged by handle().
struct Refusal {
    int status;
    // Serves twice: as the body sent to the client and as the end of the log line.
    std::string reason;
};

// A text as a log line shows it: control bytes as "?", cut short.
std::string shown(std::string_view text, std::size_t limit = 160) {
    std::string line;
    for (const char c : text.substr(0, limit)) {
        const auto byte = static_cast<unsigned char>(c);
        line += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return text.size() > limit ? line + "..." : line;
}

// Decodes each sequence by hand. For the bytes D0 9F the lead gives 0x10, and shifting by 6 and
// adding 0x1F gives 0x41F, a valid two-byte code.
bool isUtf8(std::string_view text) {
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++index;
            continue;
        }
        if ((lead & 0xE0U) == 0xC0U) {
            length = 2;
            code = lead & 0x1FU;
        } else if ((lead & 0xF0U) == 0xE0U) {
            length = 3;
            code = lead & 0x0FU;
        } else if ((lead & 0xF8U) == 0xF0U) {
            length = 4;
            code = lead & 0x07U;
        } else {
            return false;
        }
        // Checked before the loop below, which would otherwise read past the end of a text cut off
        // within a character.
        if (index + length > text.size()) {
            return false;
        }
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[index + next]);
            if ((byte & 0xC0U) != 0x80U) {
                return false;
            }
            code = (code << 6U) | (byte & 0x3FU);
        }
        // Indexed by sequence length: the smallest code that needs that many bytes. C0 80 decodes
        // to 0, below 0x80, and is refused as an overlong form; surrogates and codes above
        // 0x10FFFF are refused too.
        constexpr std::array<std::uint32_t, 5> SMALLEST = {0, 0, 0x80, 0x800, 0x10000};
        if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        index += length;
    }
    return true;
}

// A value from the path or query, decoded and checked: UTF-8 (PostgreSQL stores nothing
// else), no control bytes, at most `limit` bytes.
std::string checkedValue(std::string_view raw, std::string_view what, std::size_t limit,
                         bool mayBeEmpty, bool inPath = false) {
    std::string value;
    // Decoding comes first, so the checks below see the real bytes: "%0A" is three printable
    // characters until it becomes a newline. The limit likewise counts decoded bytes.
    if (!EventBatchParser::formDecode(raw, value, !inPath)) {
        throw Refusal{400, std::string(what) + " \"" + shown(raw) + "\" has a bad % escape"};
    }
    if (value.empty() && !mayBeEmpty) {
        throw Refusal{400, std::string(what) + " is empty"};
    }
    if (value.size() > limit) {
        throw Refusal{400,
                      std::string(what) + " is longer than " + std::to_string(limit) + " bytes"};
    }
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            throw Refusal{400,
                          std::string(what) + " \"" + shown(value) + "\" holds a control byte"};
        }
    }
    if (!isUtf8(value)) {
        throw Refusal{400, std::string(what) + " \"" + shown(value) + "\" is not UTF-8"};
    }
    return value;
}

// Yields at least one part and keeps empty ones: "a//b" gives "a", "" and "b", and an empty text
// gives one empty part. The parts are views, so the text must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // For the last part end is npos, and substr cuts the oversized count down to what is left.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

int integerParameter(const std::map<std::string, std::string, std::less<>>& query,
                     std::string_view name, int lowest, int highest) {
    const auto found = query.find(name);
    if (found == query.end()) {
        throw Refusal{400, "the query has no " + std::string(name)};
    }
    const std::string& text = found->second;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12x" stops early with last before end, and a value too
    // large for int comes back as an error.
    if (text.empty() || error != std::errc() || last != end || value < lowest || value > highest) {
        throw Refusal{400, std::string(name) + " \"" + shown(text) + "\" is not a number from " +
                               std::to_string(lowest) + " to " + std::to_string(highest)};
    }
    return value;
}

ServiceResponse plain(int status, std::string body) {
    ServiceResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

ServiceResponse json(std::string body) {
    ServiceResponse response;
    response.contentType = "application/json; charset=utf-8";
    response.body = std::move(body);
    return response;
}

}  // namespace

// The request taken apart: the uuid of the path (when the route has one) and the query.
struct BackendService::Parsed {
    std::string uuid;
    // The transparent comparator lets find() take a string_view or a literal without building a
    // string.
    std::map<std::string, std::string, std::less<>> query;
    // Borrowed from the caller of handle(), so it is valid only while that call runs.
    const ServiceRequest* request = nullptr;
};

// One address: its method, its path with "{uuid}" standing for the player's uuid, and its
// handler. The table drives both the matching and the dispatch.
struct BackendService::Route {
    std::string_view method;
    std::string_view path;
    ServiceResponse (BackendService::*handler)(const Parsed&);
};

const BackendService::Route* BackendService::routes(std::size_t& count) {
    // The array size must equal the number of rows. A spare slot would be filled with an empty
    // path and a null handler, and would still take part in the matching.
    static const std::array<Route, 6> ROUTES = {{
        {"GET", "android/api/v1/register/{uuid}", &BackendService::registration},
        {"GET", "api/v1/id/{uuid}", &BackendService::userId},
        {"POST", "android/api/v2/event/{uuid}/batch", &BackendService::eventBatch},
        {"GET", "android/api/v1/score/{uuid}", &BackendService::scorePage},
        {"GET", "android/api/v1/promotion", &BackendService::promotions},
        {"GET", "android/api/v1/asset/questbackgroundmusic", &BackendService::backgroundMusic},
    }};
    count = ROUTES.size();
    return ROUTES.data();
}

// The store is held by reference and must outlive the service.
BackendService::BackendService(BackendStore& store, std::optional<MusicFolder> music, Log log)
    : store_(store), music_(std::move(music)), log_(std::move(log)) {}

void BackendService::logFailure(const ServiceRequest& request, int status,
                                std::string_view reason) const {
    // An empty log function is allowed and turns logging off; calling it would throw.
    if (log_) {
        log_(std::to_string(status) + " " + shown(request.method, 16) + " " +
             shown(request.target) + " from " + request.peer + ": " + shown(reason, 400));
    }
}

ServiceResponse BackendService::handle(const ServiceRequest& request) {
    try {
        if (request.target.size() > MAX_TARGET_BYTES) {
            throw Refusal{
                414, "the address is longer than " + std::to_string(MAX_TARGET_BYTES) + " bytes"};
        }
        const std::size_t question = request.target.find('?');
        std::string_view path = std::string_view(request.target).substr(0, question);
        // The table's paths have no leading slash. Just one is removed, so "//api" keeps an empty
        // first segment and matches no row.
        if (path.starts_with('/')) {
            path.remove_prefix(1);
        }
        const std::vector<std::string_view> segments = split(path, '/');

        std::size_t count = 0;
        const Route* table = routes(count);
        const Route* matched = nullptr;
        std::string allowed;
        Parsed parsed;
        parsed.request = &request;
        for (std::size_t index = 0; index < count; ++index) {
            // Segments are compared before any decoding, so a "%2F" inside a uuid stays part of it
            // instead of starting a new segment.
            const std::vector<std::string_view> pattern = split(table[index].path, '/');
            if (pattern.size() != segments.size()) {
                continue;
            }
            bool same = true;
            std::string_view uuid;
            for (std::size_t part = 0; part < pattern.size() && same; ++part) {
                if (pattern[part] == "{uuid}") {
                    uuid = segments[part];
                } else {
                    same = pattern[part] == segments[part];
                }
            }
            if (!same) {
                continue;
            }
            if (table[index].method != request.method) {
                // The path fits but the method does not. The search goes on, since a later row may
                // have the same path with the right method; if none does, the answer is 405 and
                // not 404.
                allowed = std::string(table[index].method);
                continue;
            }
            matched = &table[index];
            if (table[index].path.find("{uuid}") != std::string_view::npos) {
                // The path "api/v1/id/" matches with an empty last segment, and is refused here
                // with 400 because the uuid may not be empty.
                parsed.uuid = checkedValue(uuid, "The uuid", MAX_UUID_BYTES, false, true);
            }
            break;
        }
        if (matched == nullptr) {
            if (!allowed.empty()) {
                // Built here and not thrown, because a Refusal has no place for the allowed
                // method. It therefore has to be logged here as well.
                ServiceResponse refused = plain(405, "This address takes " + allowed + " only");
                refused.allow = allowed;
                logFailure(request, refused.status, refused.body);
                return refused;
            }
            throw Refusal{404, "no such address"};
        }
        // Read only once a route is found, so an unknown address gets 404 even when its query is
        // malformed.
        if (question != std::string::npos) {
            const std::string_view query = std::string_view(request.target).substr(question + 1);
            for (const std::string_view pair : split(query, '&')) {
                if (pair.empty()) {
                    continue;
                }
                // Only the first "=" separates, so "a=b=c" gives "a" the value "b=c". A name
                // without "=" gets an empty value.
                const std::size_t equals = pair.find('=');
                const std::string name =
                    checkedValue(pair.substr(0, equals), "A query name", MAX_TARGET_BYTES, false);
                const std::string value =
                    equals == std::string_view::npos
                        ? std::string()
                        : checkedValue(pair.substr(equals + 1), "The query's " + name,
                                       MAX_TARGET_BYTES, true);
                // emplace() leaves an existing entry alone and reports false, which makes a
                // repeated name an error instead of a silent choice between two values.
                if (!parsed.query.emplace(name, value).second) {
                    throw Refusal{400, "the query gives " + name + " twice"};
                }
            }
        }
        return (this->*(matched->handler))(parsed);
    } catch (const Refusal& refusal) {
        logFailure(request, refusal.status, refusal.reason);
        return plain(refusal.status, refusal.reason);
    } catch (const BackendError& failure) {
        // BackendError derives from std::exception, so its branch has to come before the general
        // one. The details go to the log only; the client gets a fixed text.
        logFailure(request, 500, failure.what());
        return plain(500, "The backend's database failed; the request can be sent again");
    } catch (const std::exception& failure) {
        logFailure(request, 500, failure.what());
        return plain(500, "The backend failed; the request can be sent again");
    }
}

namespace {

// Called by the handlers that look up or create a player. eventBatch() leaves it out, so events
// under this uuid are accepted.
void refuseReservedUuid(const std::string& uuid) {
    if (uuid == BackendStore::NOT_LOADED_UUID) {
        throw Refusal{400, "the uuid \"" + uuid + "\" only sends events; it is no player"};
    }
}

}  // namespace

ServiceResponse BackendService::registration(const Parsed& parsed) {
    refuseReservedUuid(parsed.uuid);
    const auto version = parsed.query.find("app_version");
    // A missing app_version is no error and is passed on as an empty string.
    const std::string appVersion = version == parsed.query.end() ? std::string() : version->second;
    // handle() bounds query values only by MAX_TARGET_BYTES, so the tighter limit is applied here.
    if (appVersion.size() > MAX_APP_VERSION_BYTES) {
        throw Refusal{400, "the app_version is longer than " +
                               std::to_string(MAX_APP_VERSION_BYTES) + " bytes"};
    }
    return plain(200, std::to_string(store_.registerPlayer(parsed.uuid, appVersion)));
}

ServiceResponse BackendService::userId(const Parsed& parsed) {
    refuseReservedUuid(parsed.uuid);
    const std::optional<std::int64_t> id = store_.userId(parsed.uuid);
    if (!id) {
        throw Refusal{404, "the uuid \"" + parsed.uuid + "\" is not registered"};
    }
    return plain(200, std::to_string(*id));
}

ServiceResponse BackendService::eventBatch(const Parsed& parsed) {
    const std::string& body = parsed.request->body;
    if (body.size() > MAX_BODY_BYTES) {
        throw Refusal{413, "the batch is larger than " + std::to_string(MAX_BODY_BYTES) + " bytes"};
    }
    EventBatchParser::Result batch = EventBatchParser::parse(body);
    // Checked before the store is touched, so a batch with a parsing problem stores none of its
    // events.
    if (!batch.problem.empty()) {
        throw Refusal{400, "the batch was refused whole: " + batch.problem};
    }
    const BackendStore::BatchOutcome outcome = store_.storeBatch(parsed.uuid, batch.events);
    // Both counts are reported, so a batch sent again can show 0 events stored and the rest as
    // stored before.
    return plain(200, "Stored " + std::to_string(outcome.stored) + " events, " +
                          std::to_string(outcome.alreadyStored) + " stored before");
}

ServiceResponse BackendService::scorePage(const Parsed& parsed) {
    refuseReservedUuid(parsed.uuid);
    const int count = integerParameter(parsed.query, "count", 1, MAX_PAGE_COUNT);
    const int page = integerParameter(parsed.query, "page", -1, MAX_PAGE);
    // The range from -1 to MAX_PAGE has to let 0 through, so it is refused separately.
    if (page == 0) {
        throw Refusal{400,
                      "page 0 does not exist: pages count from 1, and -1 asks for the "
                      "player's own page"};
    }
    return json(store_.scorePage(parsed.uuid, count, page).toJson());
}

ServiceResponse BackendService::promotions(const Parsed&) {
    return json(Promotion::listJson(store_.runningPromotions()));
}

ServiceResponse BackendService::backgroundMusic(const Parsed& parsed) {
    if (!music_) {
        throw Refusal{404, "this backend serves no music (start it with --music-dir DIR)"};
    }
    const MusicFolder::Bundle bundle = music_->pack();
    // Logged before the check for an empty bundle, so that when every file was left out the log
    // still names them beside the 404.
    if (!bundle.leftOut.empty() && log_) {
        std::string line = "music bundle of " + music_->folder().string() + " leaves out " +
                           std::to_string(bundle.leftOut.size()) + " files:";
        for (const std::string& file : bundle.leftOut) {
            line += " " + shown(file, 200) + ";";
        }
        log_(line);
    }
    if (bundle.clips == 0) {
        throw Refusal{404, "the music folder " + music_->folder().string() + " holds no clip"};
    }
    (void)parsed;
    ServiceResponse response;
    response.contentType = "application/x-tar";
    response.body = bundle.archive;
    return response;
}

}  // namespace inkvale::backend
