#pragma once

#include "platform/loop/GameLoop.h"

namespace inkvale {

class HttpClient;

// Polls an HTTP client once per frame of a loop, for as long as the pump lives. The answers
// it completes reach their routines in the next frame. The pump goes before the loop and the
// client do.
class HttpFramePump {
public:
    HttpFramePump(GameLoop& loop, HttpClient& client);
    ~HttpFramePump();
    HttpFramePump(const HttpFramePump&) = delete;
    HttpFramePump& operator=(const HttpFramePump&) = delete;
    HttpFramePump(HttpFramePump&&) = delete;
    HttpFramePump& operator=(HttpFramePump&&) = delete;

private:
    GameLoop& loop_;
    GameLoop::CallbackId callback_;
};

}  // namespace inkvale
