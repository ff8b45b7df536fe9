#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "IncomingEvent.h"

namespace inkvale::backend {

// Reads the body of an event batch: the JSON text {"events":[...]} in form encoding, each
// event {"eventName": text, "cdate": text or null, "eventGuid": text or null, "appVersion":
// text or null, "parameters": object of texts or null}. Anything else refuses the whole batch,
// before any of it is stored.
class EventBatchParser {
public:
    static constexpr std::size_t MAX_EVENTS = 100000;
    static constexpr std::size_t MAX_PARAMETERS = 64;
    // Texts of one event: a long "step_history" of a long quest fits many times over.
    static constexpr std::size_t MAX_TEXT_BYTES = std::size_t{64} * 1024U;

    struct Result {
        std::vector<IncomingEvent> events;
        // Empty when the batch is sound; else what is wrong with it, for the answer and the log.
        std::string problem;
    };

    // Decodes the form encoding ("%xx" escapes, "+" for a space) and reads the JSON in one
    // pass, without recursion, so no nesting or size of input can exhaust the stack.
    static Result parse(std::string_view formBody);

    // The form decoding alone; false (and `decoded` unspecified) for a "%" not followed by two
    // hex digits. A path segment keeps its "+" (plusIsSpace false).
    static bool formDecode(std::string_view text, std::string& decoded, bool plusIsSpace = true);
};

}  // namespace inkvale::backend
