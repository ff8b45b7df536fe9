#pragma once

#include <cstdint>

namespace inkvale {

// A 32-bit balance kept so that a memory editor searching for the plain number does not
// find it: the value is stored XOR a key of the current Process, beside a checksum under
// a second key. Reading checks the two against each other; a mismatch (the memory was
// edited) writes an ERRORS log line once per holder and the decoded value is used anyway:
// what the game does about tampering is decided elsewhere.
//
// The keys belong to the current Process, so a holder is read in the process that wrote it.
class HackSecureObject {
public:
    HackSecureObject();
    explicit HackSecureObject(std::int32_t value);

    [[nodiscard]] std::int32_t get() const;
    void set(std::int32_t value);
    // Whether the stored value still matches its checksum.
    [[nodiscard]] bool isIntact() const;

private:
    std::uint32_t stored_ = 0;
    std::uint32_t check_ = 0;
    // A tampered holder is reported once, not at every read.
    mutable bool reported_ = false;
};

}  // namespace inkvale
