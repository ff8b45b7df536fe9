/*
 * Pins the form encoder to exact output: 25 punctuation marks, space, control bytes and non-ASCII
 * bytes become "%" and two lower-case hex digits, and the remaining printable ASCII passes through
 * unchanged.
 */
#include <string>

#include <gtest/gtest.h>

#include "server/FormEncoder.h"

namespace inkvale::test {
namespace {

TEST(FormEncoderTest, EachOfTheTwentyFiveCharactersBecomesLowerCaseHex) {
    const std::string escaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    ASSERT_EQ(escaped.size(), 25U);
    const std::string expected =
        "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60";
    EXPECT_EQ(FormEncoder::encode(escaped), expected);
}

TEST(FormEncoderTest, OtherPrintableAsciiStaysAsItIs) {
    std::string kept;
    // Starts after the space (0x20) and stops before delete (0x7F), as those two are escaped
    // without being punctuation. The last step leaves c at 0x7F, which still fits a signed char,
    // so the loop ends.
    for (char c = 0x21; c <= 0x7E; ++c) {
        if (!FormEncoder::isEscapedPrintable(c)) {
            kept += c;
        }
    }
    // 94 printable bytes less the 25 escaped ones.
    ASSERT_EQ(kept.size(), 69U);
    EXPECT_EQ(FormEncoder::encode(kept), kept);
    EXPECT_EQ(kept, "()*-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
}

TEST(FormEncoderTest, SpacesControlBytesAndRussianText) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // The control-byte text is given its length of 6 because it begins with a zero byte and would
    // otherwise be empty.
    const Case cases[] = {
        {"a b", "a%20b"},
        {std::string("\0\t\n\r\x1f\x7f", 6), "%00%09%0a%0d%1f%7f"},
        // Each UTF-8 byte of "Чернила" on its own, lower-case hex.
        {"Чернила", "%d0%a7%d0%b5%d1%80%d0%bd%d0%b8%d0%bb%d0%b0"},
        {R"({"name":"Ёж 1"})", "%7b%22name%22%3a%22%d0%81%d0%b6%201%22%7d"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormEncoder::encode(c.text), c.encoded) << c.text;
    }
}

}  // namespace
}  // namespace inkvale::test
