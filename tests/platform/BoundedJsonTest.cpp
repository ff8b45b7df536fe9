/*
 * Checks that BoundedJson refuses text over its size, depth or key bounds before parsing it, and
 * that its error texts stay short. A table of cases runs against small bounds, and every case goes
 * through both boundsProblem and parse, so the two must agree on what is refused and why. The
 * remaining tests cover very deep input, malformed input and the shortened form of values quoted
 * in messages.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/BoundedJson.h"
#include "platform/GameError.h"

namespace inkvale::test {
namespace {

// Gives depth opening brackets and then as many closing ones: nested(3) is "[[[]]]". The bracket
// that goes one over a depth bound of n sits at byte n, counting from 0.
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Keys are k0, k1 and so on, so none repeats: objectWithKeys(2) is {"k0":1,"k1":1}.
std::string objectWithKeys(std::size_t keys) {
    std::string text = "{";
    for (std::size_t i = 0; i < keys; ++i) {
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":1";
    }
    return text + "}";
}

struct BoundsCase {
    std::string name;
    std::string text;
    // Empty when the text keeps the bounds.
    std::string problem;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in failures instead
// of the struct's raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* out) {
    *out << c.name;
}

class BoundedJsonBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

// At most 100 bytes, 4 levels and 3 keys per object, small enough to count the cases below by
// hand.
const JsonBounds SMALL{100, 4, 3};

TEST_P(BoundedJsonBoundsTest, RefusesWhatIsOverABoundAndNothingElse) {
    const BoundsCase& c = GetParam();
    EXPECT_EQ(BoundedJson::boundsProblem(c.text, SMALL), c.problem);
    if (c.problem.empty()) {
        EXPECT_NO_THROW(BoundedJson::parse(c.text, SMALL, "test.json")) << c.text;
    } else {
        try {
            BoundedJson::parse(c.text, SMALL, "test.json");
            // ADD_FAILURE records the failure and goes on, where FAIL would return from the test.
            ADD_FAILURE() << "parsed over a bound: " << c.text;
        } catch (const GameError& failure) {
            EXPECT_EQ(std::string(failure.what()), "test.json: " + c.problem);
        }
    }
}

// The byte in a problem is where the bound is first passed. With four keys that is the colon after
// "k3", at byte 26, since a key counts once its colon is reached. In keys_count_per_object there
// are 7 keys in all but no more than 3 in one object, so the outer count must resume after each
// inner object closes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedJsonBoundsTest,
    ::testing::Values(
        BoundsCase{"at_the_depth_bound", nested(4), ""},
        BoundsCase{"one_deeper", nested(5), "nested deeper than 4 at byte 4"},
        BoundsCase{"objects_count_as_depth", R"({"a":{"b":{"c":{"d":{}}}}})",
                   "nested deeper than 4 at byte 20"},
        BoundsCase{"brackets_inside_strings_do_not_count", R"(["[[[[[[", "{{{{{{"])", ""},
        BoundsCase{"escaped_quotes_stay_inside_the_string", R"(["\"[[[[[[\\", 1])", ""},
        BoundsCase{"keys_at_the_bound", objectWithKeys(3), ""},
        BoundsCase{"one_key_too_many", objectWithKeys(4),
                   "an object with more than 3 keys at byte 26"},
        BoundsCase{"colons_inside_strings_are_no_keys", R"({"a":"::::::","b":"x:y"})", ""},
        BoundsCase{"keys_count_per_object", R"({"a":{"x":1,"y":2},"b":{"x":1,"y":2},"c":3})", ""},
        BoundsCase{"over_the_size_bound", std::string(101, ' '),
                   "101 bytes, over the bound of 100"}),
    [](const ::testing::TestParamInfo<BoundsCase>& param) { return param.param.name; });

TEST(BoundedJsonTest, AHundredThousandDeepIsRefusedWithoutRecursing) {
    const std::string deep = nested(100000);
    // The size bound equals the text's 200000 bytes, so only the depth can refuse it.
    const JsonBounds bounds{deep.size(), 64, 10000};
    EXPECT_EQ(BoundedJson::boundsProblem(deep, bounds), "nested deeper than 64 at byte 64");
    EXPECT_THROW(BoundedJson::parse(deep, bounds, "deep.json"), GameError);
}

TEST(BoundedJsonTest, NotJsonNamesTheSourceAndThePosition) {
    try {
        BoundedJson::parse(R"({"a": 1,})", JsonBounds{}, "local_prefs.json");
        FAIL() << "parsed a broken document";
    } catch (const GameError& failure) {
        const std::string message = failure.what();
        // rfind from position 0 matches only at the start, so this is a prefix check.
        EXPECT_EQ(message.rfind("local_prefs.json: not JSON: ", 0), 0U) << message;
        // Column 9 is the closing brace, counted from 1, where another key was expected after the
        // comma.
        EXPECT_NE(message.find("column 9"), std::string::npos) << message;
    }
    EXPECT_EQ(BoundedJson::parse(R"({"a": [1, 2]})", JsonBounds{}, "x")["a"][1], 2);

    // A huge bad token is quoted only by its start.
    const std::string hugeToken = "[" + std::string(100000, '7') + "x]";
    try {
        BoundedJson::parse(hugeToken, JsonBounds{}, "big.json");
        FAIL() << "parsed a broken document";
    } catch (const GameError& failure) {
        EXPECT_LT(std::string(failure.what()).size(), 300U);
    }
}

TEST(BoundedJsonTest, ShortTextNeverQuotesANestedValueWhole) {
    using nlohmann::json;
    EXPECT_EQ(BoundedJson::shortText(json::parse(R"({"a":[1,2],"b":{}})")),
              "an object of 2 members");
    EXPECT_EQ(BoundedJson::shortText(json::parse("[[1]]")), "an array of 1 item");
    EXPECT_EQ(BoundedJson::shortText(json(99999999999LL)), "99999999999");
    // The limit counts bytes of the JSON text with its opening quote: 6 leaves the quote and
    // "abcde", and the dots come on top.
    EXPECT_EQ(BoundedJson::shortText(json("abcdefghij"), 6), "\"abcde...");
    // Cut before the Cyrillic letter rather than through it: "\"ж" is 3 bytes.
    EXPECT_EQ(BoundedJson::shortText(json("жжж"), 2), "\"...");
    // Three bytes hold the quote and one whole two-byte letter.
    EXPECT_EQ(BoundedJson::shortText(json("жжж"), 3), "\"ж...");
}

}  // namespace
}  // namespace inkvale::test
