/*
 * Encodes a 32-bit balance into two words with a pair of random keys kept by the Process. set()
 * derives both words from the same plain value, and get() recomputes the checksum through
 * isIntact() before it decodes.
 */
#include "HackSecureObject.h"

#include <bit>
#include <random>

#include "platform/Process.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

struct GuardKeys {
    std::uint32_t valueKey;
    std::uint32_t checkKey;

    GuardKeys() {
        std::random_device device;
        valueKey = device();
        checkKey = device() | 1U;
    }
};

const GuardKeys& keys() {
    return Process::current().state<GuardKeys>();
}

std::uint32_t checksum(std::uint32_t plain, const GuardKeys& k) {
    // The rotation, the XOR and the odd multiplier can each be undone in 32 bits, so two different
    // values never share a checksum under one key.
    return (std::rotl(plain, 13) ^ k.checkKey) * 0x9E3779B1U;
}

}  // namespace

HackSecureObject::HackSecureObject() : HackSecureObject(0) {}

HackSecureObject::HackSecureObject(std::int32_t value) {
    set(value);
}

void HackSecureObject::set(std::int32_t value) {
    const GuardKeys& k = keys();
    const auto plain = static_cast<std::uint32_t>(value);
    stored_ = plain ^ k.valueKey;
    check_ = checksum(plain, k);
    // The pair is consistent again, so a later mismatch gets its own log line.
    reported_ = false;
}

bool HackSecureObject::isIntact() const {
    const GuardKeys& k = keys();
    return checksum(stored_ ^ k.valueKey, k) == check_;
}

std::int32_t HackSecureObject::get() const {
    if (!reported_ && !isIntact()) {
        reported_ = true;
        SimpleLogger::Log(LogType::ERRORS,
                          "A guarded balance does not match its checksum: it was changed outside "
                          "the game");
    }
    return static_cast<std::int32_t>(stored_ ^ keys().valueKey);
}

}  // namespace inkvale
