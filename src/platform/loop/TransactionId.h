#pragma once

#include <string>

namespace inkvale {

// A purchase's or grant's transaction id: the current local date and time as a decimal count
// of 100-nanosecond ticks since the start of year 1. Read from the current GameLoop's time
// source (virtual in tests and headless runs), or the system clock when there is no loop.
[[nodiscard]] std::string transactionIdNow();

}  // namespace inkvale
