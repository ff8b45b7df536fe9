/*
 * Builds the main scene's messages on start and turns a standard exception from that into a logged
 * error.
 */
#include "MessageControlHost.h"

#include <exception>

#include "MessageControl.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

void MessageControlHost::start() {
    try {
        MessageControl::startMainScene();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Can't build the messages of the main scene", failure);
    }
}

}  // namespace inkvale
