// libFuzzer target: any bytes as the body of an event batch sent to inkvale-backend. The
// parse never throws and never recurses on nesting; a batch it takes holds between 0 and
// MAX_EVENTS events, each with a name, a cdate that is a decimal number when present, and
// texts within their bound without NUL characters; a refused one says why and holds nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "EventBatchParser.h"

namespace {

bool storable(std::string_view text) {
    return text.size() <= inkvale::backend::EventBatchParser::MAX_TEXT_BYTES &&
           text.find('\0') == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using inkvale::backend::EventBatchParser;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const EventBatchParser::Result result = EventBatchParser::parse(body);
    if (!result.problem.empty()) {
        if (!result.events.empty()) {
            std::abort();
        }
        return 0;
    }
    if (result.events.size() > EventBatchParser::MAX_EVENTS) {
        std::abort();
    }
    for (const auto& event : result.events) {
        if (event.eventName.empty() || !storable(event.eventName)) {
            std::abort();
        }
        if (event.cdate && event.cdate->find_first_not_of("0123456789.") != std::string::npos) {
            std::abort();
        }
        if (event.parameters) {
            if (event.parameters->size() > EventBatchParser::MAX_PARAMETERS) {
                std::abort();
            }
            for (const auto& [key, value] : *event.parameters) {
                if (!storable(key) || !storable(value)) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
