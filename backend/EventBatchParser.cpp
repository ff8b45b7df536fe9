/*
 * Turns a form-encoded body into a list of events, or into one message saying why the batch was
 * refused. parse undoes the form encoding and gives the text to the nlohmann SAX parser, which
 * calls BatchSax for each token. BatchSax is a state machine: a key selects the member and moves
 * to a value state, the value that follows is stored in the last event, and the state returns to
 * the enclosing object. The first fault is kept in problem and ends the parse, and events are
 * handed over only once the outer object has closed.
 */
#include "EventBatchParser.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace inkvale::backend {

namespace {

// Gives 0 to 15, or -1 for any other character, which formDecode tests for.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// cdate is milliseconds since 1970 written in decimal, with or without a fraction.
bool isDecimalNumber(std::string_view text) {
    constexpr std::size_t MAX_DIGITS = 40;
    // Bounds the length as well as the form, since the text is kept as written and never converted
    // to a number here.
    if (text.empty() || text.size() > MAX_DIGITS) {
        return false;
    }
    // Without a point, find gives npos and substr then takes the whole text.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // An empty part also passes this test, so both callers check for emptiness themselves.
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (whole.empty() || !digits(whole)) {
        return false;
    }
    // "1700" and "1700.5" pass; "1700." fails on its empty fraction, and "1.2.3" fails because the
    // second point falls into the fraction. A sign is refused as well.
    return point == std::string_view::npos || (!fraction.empty() && digits(fraction));
}

// Walks the SAX events of one batch. Every callback answers false on the first fault, which
// stops the parse with `problem` set.
class BatchSax {
public:
    using Json = nlohmann::json;

    // The last element is the event being read; it is filled in place as its members arrive.
    std::vector<IncomingEvent> events;
    std::string problem;

    // Only null and texts can be values here, and both go through scalar. The other scalar
    // callbacks refuse at once, whatever the state.
    bool null() { return scalar(std::nullopt, "null"); }
    bool boolean(bool) { return fail("a true/false where a text or null belongs"); }
    bool number_integer(Json::number_integer_t) { return fail("a number where a text belongs"); }
    bool number_unsigned(Json::number_unsigned_t) { return fail("a number where a text belongs"); }
    bool number_float(Json::number_float_t, const std::string&) {
        return fail("a number where a text belongs");
    }
    bool binary(Json::binary_t&) { return fail("binary data"); }
    // The length and NUL checks come first, because scalar moves the text out of the parser's
    // buffer.
    bool string(std::string& value) {
        if (!storable(value)) {
            return false;
        }
        return scalar(std::move(value), "a text");
    }

    // The size argument is ignored: for JSON text the library does not know it in advance.
    // MAX_EVENTS is enforced by counting instead.
    bool start_object(std::size_t) {
        switch (state_) {
            case State::START:
                state_ = State::ROOT;
                return true;
            case State::EVENTS:
                // Tested before the event is added, so the list never grows past the limit.
                if (events.size() >= EventBatchParser::MAX_EVENTS) {
                    return fail("more than " + std::to_string(EventBatchParser::MAX_EVENTS) +
                                " events");
                }
                events.emplace_back();
                // Duplicate members are tracked per event, so the flags start afresh with each
                // one.
                seen_ = {};
                state_ = State::EVENT;
                return true;
            case State::EVENT_VALUE:
                if (member_ != Member::PARAMETERS) {
                    return fail("an object as \"" + memberName() + "\"");
                }
                // Makes the list present even if it stays empty, which keeps "parameters": {}
                // apart from null.
                events.back().parameters.emplace();
                state_ = State::PARAMETERS;
                return true;
            default:
                return fail("an object where none belongs");
        }
    }

    bool end_object() {
        switch (state_) {
            case State::ROOT:
                // Refuses "{}", which would otherwise pass as a batch without events.
                if (!eventsSeen_) {
                    return fail("no \"events\" list");
                }
                state_ = State::DONE;
                return true;
            case State::EVENT:
                // eventName is the one required member. The flag is set by its key, and scalar has
                // already refused a null or empty value.
                if (!seen_.eventName) {
                    return fail("event " + std::to_string(events.size()) + " has no eventName");
                }
                state_ = State::EVENTS;
                return true;
            case State::PARAMETERS:
                state_ = State::EVENT;
                return true;
            default:
                return fail("an object closed where none is open");
        }
    }

    bool start_array(std::size_t) {
        // ROOT_VALUE is entered only by the "events" key, so this is the one place where a list is
        // accepted.
        if (state_ == State::ROOT_VALUE) {
            state_ = State::EVENTS;
            return true;
        }
        return fail("a list where none belongs");
    }

    bool end_array() {
        // Back in ROOT only the closing brace is accepted, since eventsSeen_ now refuses a further
        // key.
        if (state_ == State::EVENTS) {
            state_ = State::ROOT;
            return true;
        }
        return fail("a list closed where none is open");
    }

    bool key(std::string& name) {
        if (!storable(name)) {
            return false;
        }
        switch (state_) {
            case State::ROOT:
                // Refuses both an unknown member and a second "events" list.
                if (name != "events" || eventsSeen_) {
                    return fail("the member \"" + shortText(name) +
                                "\" in the batch (only one \"events\" belongs there)");
                }
                eventsSeen_ = true;
                state_ = State::ROOT_VALUE;
                return true;
            case State::EVENT:
                return eventKey(name);
            case State::PARAMETERS: {
                auto& parameters = *events.back().parameters;
                // This limit also bounds the search for duplicates below, which compares the name
                // with each earlier one.
                if (parameters.size() >= EventBatchParser::MAX_PARAMETERS) {
                    return fail("an event with more than " +
                                std::to_string(EventBatchParser::MAX_PARAMETERS) + " parameters");
                }
                for (const auto& [existing, value] : parameters) {
                    if (existing == name) {
                        return fail("the parameter \"" + shortText(name) + "\" twice");
                    }
                }
                // The value is a placeholder until scalar replaces it; the state allows nothing
                // but a text next.
                parameters.emplace_back(std::move(name), std::string());
                state_ = State::PARAMETER_VALUE;
                return true;
            }
            default:
                return fail("a member where none belongs");
        }
    }

    // Called by the library for malformed JSON. A problem that is already set says more and is
    // kept.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        if (problem.empty()) {
            problem = "not JSON (at byte " + std::to_string(position) + ")";
        }
        return false;
    }

    [[nodiscard]] bool done() const { return state_ == State::DONE && problem.empty(); }

private:
    // The states ending in _VALUE mean that a key has been read and its value is due. A value
    // arriving in any other state is out of place, apart from the outer object and the events in
    // the list.
    enum class State {
        START,
        ROOT,
        ROOT_VALUE,
        EVENTS,
        EVENT,
        EVENT_VALUE,
        PARAMETERS,
        PARAMETER_VALUE,
        DONE
    };
    // Tells which member a value belongs to while the state is EVENT_VALUE; it has no meaning in
    // other states.
    enum class Member { EVENT_NAME, CDATE, EVENT_GUID, APP_VERSION, PARAMETERS };
    struct Seen {
        bool eventName = false;
        bool cdate = false;
        bool eventGuid = false;
        bool appVersion = false;
        bool parameters = false;
    };

    // Prepares text from the batch for a message: at most 40 bytes, with control characters shown
    // as "?" so that a line break in the input cannot split the message.
    static std::string shortText(std::string_view text) {
        constexpr std::size_t SHOWN = 40;
        std::string shown;
        for (const char c : text.substr(0, SHOWN)) {
            const auto byte = static_cast<unsigned char>(c);
            shown += byte < 0x20 || byte == 0x7F ? '?' : c;
        }
        return text.size() > SHOWN ? shown + "..." : shown;
    }

    // PostgreSQL keeps no NUL in a text, and no text needs to be this long.
    bool storable(const std::string& text) {
        // Applies to keys as well as values, and counts bytes after the form and JSON escapes have
        // been decoded.
        if (text.size() > EventBatchParser::MAX_TEXT_BYTES) {
            return fail("a text of " + std::to_string(text.size()) + " bytes (at most " +
                        std::to_string(EventBatchParser::MAX_TEXT_BYTES) + ")");
        }
        if (text.find('\0') != std::string::npos) {
            return fail("a text with a NUL character");
        }
        return true;
    }

    // Returns false so that callbacks can return its result directly, which stops the parser. Only
    // the first fault is kept.
    bool fail(const std::string& what) {
        if (problem.empty()) {
            // A fault is laid to the batch before the first event or in the outer object, and to
            // an event otherwise. The size of the list is the number of the latest event, counted
            // from 1.
            problem = events.empty() || state_ == State::ROOT || state_ == State::START
                          ? "the batch holds " + what
                          : "event " + std::to_string(events.size()) + " holds " + what;
        }
        return false;
    }

    [[nodiscard]] std::string memberName() const {
        switch (member_) {
            case Member::EVENT_NAME:
                return "eventName";
            case Member::CDATE:
                return "cdate";
            case Member::EVENT_GUID:
                return "eventGuid";
            case Member::APP_VERSION:
                return "appVersion";
            case Member::PARAMETERS:
                return "parameters";
        }
        // The switch covers every member; this return is for compilers that still expect a value
        // after it.
        return {};
    }

    // Members may come in any order, but each only once per event. The pointer lets one check
    // serve all five flags.
    bool eventKey(const std::string& name) {
        bool* seen = nullptr;
        if (name == "eventName") {
            member_ = Member::EVENT_NAME;
            seen = &seen_.eventName;
        } else if (name == "cdate") {
            member_ = Member::CDATE;
            seen = &seen_.cdate;
        } else if (name == "eventGuid") {
            member_ = Member::EVENT_GUID;
            seen = &seen_.eventGuid;
        } else if (name == "appVersion") {
            member_ = Member::APP_VERSION;
            seen = &seen_.appVersion;
        } else if (name == "parameters") {
            member_ = Member::PARAMETERS;
            seen = &seen_.parameters;
        } else {
            return fail("the unknown member \"" + shortText(name) + "\"");
        }
        if (*seen) {
            return fail("\"" + name + "\" twice");
        }
        *seen = true;
        state_ = State::EVENT_VALUE;
        return true;
    }

    // A text or null (`what` names it for the message) where the parse stands.
    bool scalar(std::optional<std::string> value, std::string_view what) {
        if (state_ == State::PARAMETER_VALUE) {
            // Unlike the optional members of an event, a parameter has to have a text.
            if (!value) {
                return fail("null as the value of the parameter \"" +
                            shortText(events.back().parameters->back().first) + "\"");
            }
            events.back().parameters->back().second = std::move(*value);
            // The parameter object is still open, so another key or its end may follow.
            state_ = State::PARAMETERS;
            return true;
        }
        // Catches values such as a bare text in the list, or null in place of the list itself.
        if (state_ != State::EVENT_VALUE) {
            return fail(std::string(what) + " where none belongs");
        }
        IncomingEvent& event = events.back();
        switch (member_) {
            case Member::EVENT_NAME:
                if (!value || value->empty()) {
                    return fail("no eventName text");
                }
                event.eventName = std::move(*value);
                break;
            case Member::CDATE:
                // null is allowed and leaves cdate unset; only a text has to look like a number.
                if (value && !isDecimalNumber(*value)) {
                    return fail("the cdate \"" + shortText(*value) + "\", not a decimal number");
                }
                event.cdate = std::move(value);
                break;
            case Member::EVENT_GUID:
                event.eventGuid = std::move(value);
                break;
            case Member::APP_VERSION:
                event.appVersion = std::move(value);
                break;
            case Member::PARAMETERS:
                // Only null reaches the break, leaving the parameters unset; an object arrives
                // through start_object instead.
                if (value) {
                    return fail("a text as \"parameters\"");
                }
                break;
        }
        state_ = State::EVENT;
        return true;
    }

    State state_ = State::START;
    Member member_ = Member::EVENT_NAME;
    Seen seen_;
    bool eventsSeen_ = false;
};

}  // namespace

// Works on single bytes, so a character escaped as several "%xx" groups is put together again in
// order. A decoded NUL is kept here and left for storable to refuse.
bool EventBatchParser::formDecode(std::string_view text, std::string& decoded, bool plusIsSpace) {
    decoded.clear();
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        if (c == '+' && plusIsSpace) {
            decoded += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: "%41" at the start has size 3 and passes,
            // while "%4" is refused.
            if (index + 2 >= text.size()) {
                return false;
            }
            const int high = hexValue(text[index + 1]);
            const int low = hexValue(text[index + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            // "%41" gives 4 * 16 + 1 = 65, the letter "A". The index then skips the two digits,
            // and the loop steps past the "%" itself.
            decoded += static_cast<char>(high * 16 + low);
            index += 2;
        } else {
            decoded += c;
        }
    }
    return true;
}

EventBatchParser::Result EventBatchParser::parse(std::string_view formBody) {
    Result result;
    std::string json;
    if (!formDecode(formBody, json)) {
        result.problem = "the body is not form-encoded (a \"%\" without two hex digits)";
        return result;
    }
    BatchSax sax;
    const bool parsed = nlohmann::json::sax_parse(json, &sax);
    // Both are asked for: the parser must have accepted the text, and the state machine must have
    // reached the end of the outer object. The general message is for a stop that recorded no
    // problem.
    if (!parsed || !sax.done()) {
        result.problem = sax.problem.empty() ? "the batch is not a whole JSON object" : sax.problem;
        return result;
    }
    // Moved only on success, so a refused batch gives an empty list and no partial events.
    result.events = std::move(sax.events);
    return result;
}

}  // namespace inkvale::backend
