#pragma once

#include "server/EventEnum.h"
#include "server/EventParameters.h"

namespace inkvale {

// Where the reader's analytics events go. The game's analytics client takes them unless a
// test binds its own sink (a Binding<ReaderEventSink>) to see what the reader reported.
class ReaderEventSink {
public:
    virtual ~ReaderEventSink() = default;
    virtual void send(EventEnum event, const EventParameters& parameters) = 0;
};

}  // namespace inkvale
