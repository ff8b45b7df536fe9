#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/sdl/SdlUrlOpener.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

// The desktop opener checks again what it is handed directly, so no local file or program
// reaches xdg-open. (A web address is not opened here: that would start a browser.)
TEST(SdlUrlOpenerTest, RefusesAnythingButAWebAddressBeforeAskingTheSystem) {
    SdlUrlOpener opener;
    for (const char* url : {"file:///etc/passwd", "--version", "/usr/bin/xterm", "https://"}) {
        SCOPED_TRACE(url);
        try {
            opener.openUrl(url);
            FAIL() << "handed to the system";
        } catch (const GameError& error) {
            EXPECT_THAT(error.what(), HasSubstr("Refused to open the address \""));
            EXPECT_THAT(error.what(), HasSubstr(url));
        }
    }
}

}  // namespace
}  // namespace inkvale::test
