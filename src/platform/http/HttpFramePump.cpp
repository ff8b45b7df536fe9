/*
 * Ties the client's poll() to the loop through a callback registered on construction and removed
 * on destruction.
 */
#include "platform/http/HttpFramePump.h"

#include "platform/http/HttpClient.h"

namespace inkvale {

HttpFramePump::HttpFramePump(GameLoop& loop, HttpClient& client)
    : loop_(loop), callback_(loop.onFrame([&client] { client.poll(); })) {}

HttpFramePump::~HttpFramePump() {
    loop_.remove(callback_);
}

}  // namespace inkvale
