#pragma once

#include <string>
#include <string_view>

namespace inkvale {

// The operating system's way to open a web address: the browser, or the store's own app
// for a store page. app/ binds the desktop's with a Binding<UrlOpener>; tests bind a
// RecordingUrlOpener.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Hands an address that requireWebAddress accepted to the system. Fails with a
    // GameError naming the address when the system cannot open it.
    virtual void openUrl(const std::string& url) = 0;

    // Checks the address, then opens it with the UrlOpener bound in the current Process.
    // GameError naming the address when it is refused, and naming the port when none is
    // bound (nothing is opened then).
    static void open(std::string_view url);

    // Only http:// and https:// addresses (the scheme in any letter case) with a host, and
    // without spaces or control characters, are opened: anything else could start a
    // program or read a local file. GameError naming the address otherwise.
    static void requireWebAddress(std::string_view url);
};

}  // namespace inkvale
