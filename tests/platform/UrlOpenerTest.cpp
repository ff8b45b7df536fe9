/*
 * Checks which addresses UrlOpener::open hands to the bound opener and how it refuses the others.
 * A Process has to exist first, and a Binding then puts a recording opener in the place of the
 * real one. open() judges the address before it asks for an opener. A refusal is a GameError that
 * quotes the address and gives the reason.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

struct AddressCase {
    const char* label;
    std::string url;
    // Empty when the address is opened; else a part of the refusal.
    const char* refusal;
};

// googletest finds this function through the argument's namespace and shows the label for a case;
// without it the report would fall back to the raw bytes of the struct.
void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << c.label;
}

class UrlOpenerAddressTest : public ::testing::TestWithParam<AddressCase> {
protected:
    // The order matters: members are built from top to bottom and destroyed in reverse, so the
    // binding is made when the process and the opener exist and is gone before either of them.
    Process process;
    RecordingUrlOpener opener;
    Binding<UrlOpener> binding{opener};
};

TEST_P(UrlOpenerAddressTest, OnlyWebAddressesWithAHostReachTheSystem) {
    const AddressCase& c = GetParam();
    if (c.refusal[0] == '\0') {
        UrlOpener::open(c.url);
        EXPECT_EQ(opener.opened, std::vector<std::string>{c.url}) << "handed over unchanged";
        return;
    }
    try {
        // If this returns, FAIL() ends the test at once. Only a GameError is handled, so a failure
        // of any other type also fails the case.
        UrlOpener::open(c.url);
        FAIL() << "opened " << c.url;
    } catch (const GameError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Refused to open the address \""));
        EXPECT_THAT(error.what(), HasSubstr(c.refusal));
    }
    EXPECT_TRUE(opener.opened.empty()) << "a refused address never reaches the system";
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlOpenerAddressTest,
    ::testing::Values(
        AddressCase{"https", "https://play.google.com/store/apps/details?id=x", ""},
        AddressCase{"http", "http://127.0.0.1:8730/rate", ""},
        AddressCase{"scheme in capitals", "HTTPS://example.org/", ""},
        AddressCase{"a local file", "file:///etc/passwd", "only http:// and https://"},
        AddressCase{"a script", "javascript:alert(1)", "only http:// and https://"},
        AddressCase{"a store scheme", "market://details?id=x", "only http:// and https://"},
        AddressCase{"an option for the opener", "--help https://example.org",
                    "only http:// and https://"},
        AddressCase{"nothing", "", "only http:// and https://"},
        AddressCase{"one slash", "https:/example.org", "only http:// and https://"},
        AddressCase{"a blank before", " https://example.org", "only http:// and https://"},
        AddressCase{"a space inside", "https://example.org/a b", "a space or a control"},
        AddressCase{"a line feed", "https://example.org/\nrm", "a space or a control"},
        AddressCase{"no host", "https://", "names no host"},
        AddressCase{"a path for a host", "https:///etc/passwd", "names no host"}));

TEST(UrlOpenerTest, ARefusalQuotesTheAddressWithItsControlBytesWrittenOut) {
    const Process process;
    RecordingUrlOpener opener;
    const Binding<UrlOpener> binding(opener);
    try {
        // The hex escape in the literal ends before "[", which is no hex digit, so the address
        // holds the single byte 0x1B followed by "[2J".
        UrlOpener::open("https://a\x1b[2J");
        FAIL() << "opened an address with an escape byte";
    } catch (const GameError& error) {
        // The message has to hold four visible characters, a backslash, "x", "1" and "B", in place
        // of the byte, which a terminal would take as the start of a command. The printable "[2J"
        // stays as it is.
        EXPECT_THAT(error.what(), HasSubstr("\"https://a\\x1B[2J\""));
    }
}

TEST(UrlOpenerTest, WithoutAnOpenerBoundTheFailureNamesThePort) {
    const Process process;
    try {
        // The address has to be a valid one, or the refusal would come first and hide the failure
        // about the binding.
        UrlOpener::open("https://example.org/");
        FAIL() << "opened with nothing bound";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "No inkvale::UrlOpener is bound in this game process");
    }
    // A refused address is refused before the port is asked for.
    EXPECT_THROW(
        {
            try {
                UrlOpener::open("file:///etc/passwd");
            } catch (const GameError& error) {
                EXPECT_THAT(error.what(), HasSubstr("file:///etc/passwd"));
                // Passed on so that EXPECT_THROW sees it too; if it ended here, the statement
                // would count as throwing nothing.
                throw;
            }
        },
        GameError);
}

}  // namespace
}  // namespace inkvale::test
