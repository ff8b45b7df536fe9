/*
 * Builds the error for a port that nothing has bound, with type names turned into readable C++
 * names.
 */
#include "Binding.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "platform/GameError.h"

namespace inkvale {

std::string portTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so std::free must release it. A failed call
    // leaves null, and the raw name serves.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
}

void throwUnboundPort(const std::type_info& port, const std::type_info* role) {
    const std::string forRole = role != nullptr ? " for " + portTypeName(*role) : std::string();
    throw GameError("No " + portTypeName(port) + forRole + " is bound in this game process");
}

}  // namespace inkvale
