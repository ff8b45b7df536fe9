/*
 * Checks the store's product list from two sides: the shipped content folder must give a full and
 * ordered catalogue, and broken JSON must fail with an exact message. The first test reads the
 * real files through DiskContentFiles and StoreCatalogue::read, then compares entries by position
 * and by find(). The second feeds short JSON texts straight to StoreCatalogue::parse, so it needs
 * no files. Its rows pair each broken text with the GameError message expected for it, and one
 * test body runs them all.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/purchases/StoreCatalogue.h"

namespace inkvale::test {
namespace {

bool hasCyrillic(const std::string& text) {
    // Cyrillic letters start with the UTF-8 lead bytes 0xD0 or 0xD1.
    for (const char c : text) {
        // Plain char may be signed, and then the byte 0xD0 reads as -48 and would not equal 208.
        // The cast makes the comparison hold on every platform.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0xD0 || byte == 0xD1) {
            return true;
        }
    }
    return false;
}

// The store the game ships: the products the game knows by name, in the store's order,
// with Russian texts, and the bundles' contents in their descriptions.
TEST(ShippedStoreCatalogueTest, HoldsThePacksCodesAndBundlesInOrder) {
    const DiskContentFiles content(INKVALE_CONTENT_DIR);
    const StoreCatalogue catalogue = StoreCatalogue::read(content);
    std::vector<std::string> ids;
    // The names are gathered in the catalogue's own order, so the comparison after the loop checks
    // order as well as content. The checks here do not stop the test, and each prints the
    // product's name to show which entry failed.
    for (const StoreCatalogue::Entry& entry : catalogue.entries()) {
        ids.push_back(entry.product.name);
        EXPECT_TRUE(hasCyrillic(entry.product.localizedTitle)) << entry.product.name;
        EXPECT_EQ(entry.product.isoCurrencyCode, "RUB") << entry.product.name;
    }
    // The whole list is compared, so a product that is added, dropped, repeated or moved in the
    // shipped catalogue fails here and this list has to change with it.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"money1", "money2", "money3", "money4", "money5", "money6",
                                        "code_award_1", "code_award_2", "tiny_bundle",
                                        "small_bundle", "middle_bundle", "big_bundle"}));
    for (const char* pack : {"money1", "money2", "money3", "money4", "money5", "money6"}) {
        const StoreCatalogue::Entry* entry = catalogue.find(pack);
        // This stops the test on a missing pack, because the lines below read through the pointer.
        ASSERT_NE(entry, nullptr) << pack;
        EXPECT_EQ(entry->kind, StoreCatalogue::Kind::Pack) << pack;
        EXPECT_GT(entry->product.localizedPrice, 0.0) << pack;
        EXPECT_TRUE(hasCyrillic(entry->product.localizedDescription)) << pack;
    }
    EXPECT_EQ(catalogue.find("code_award_2")->kind, StoreCatalogue::Kind::PromoCode);
    const StoreCatalogue::Entry* small = catalogue.find("small_bundle");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->kind, StoreCatalogue::Kind::Bundle);
    EXPECT_EQ(small->product.localizedDescription, "e500,i10,b2,o1[filling_space][filling_space]");
    // An unknown name gives a null pointer, not an exception, so callers have to test the result
    // of find() before using it.
    EXPECT_EQ(catalogue.find("money7"), nullptr);
}

// One row of the table below. The members are plain pointers to string literals, which live for
// the whole run, so copying a row is fine.
struct BrokenCatalogue {
    const char* what;
    const char* json;
    // The whole message, or its start for the JSON reader's own faults.
    const char* message;
};

class BrokenCatalogueTest : public ::testing::TestWithParam<BrokenCatalogue> {};

// Every fault names the file, the product and the field.
TEST_P(BrokenCatalogueTest, FailsNamingFileProductAndField) {
    // FAIL() records the failure and returns from the test, so a text that parses does not reach
    // the handler. An exception of another type is not caught here and fails the test through
    // GoogleTest.
    try {
        (void)StoreCatalogue::parse(GetParam().json, "store/catalogue.json");
        FAIL() << "parsed: " << GetParam().json;
    } catch (const GameError& error) {
        // The JSON reader's own words follow the file name; the rest is ours, whole.
        EXPECT_TRUE(std::string(error.what()).starts_with(GetParam().message)) << error.what();
        // The row is recognised by its 'what' text. Renaming "not json" would send its message,
        // which is only a prefix, into the whole comparison, and that would fail.
        if (std::string(GetParam().what) != "not json") {
            EXPECT_STREQ(error.what(), GetParam().message);
        }
    }
}

// Each product row spoils one thing and keeps the other fields valid, so the message can only come
// from that fault. Products are counted from zero: in "repeated id" the second entry is the one
// reported, as product 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCatalogueTest,
    ::testing::Values(
        BrokenCatalogue{"not json", "{", "store/catalogue.json: not JSON: "},
        BrokenCatalogue{"no products", R"({"items": []})",
                        "store/catalogue.json: needs an object with the array 'products'"},
        BrokenCatalogue{"missing title",
                        R"({"products": [{"id": "money1", "kind": "pack", "description": "Д",
                            "currency": "RUB", "price": 1}]})",
                        "store/catalogue.json: product 0 (money1): field 'title' is missing"},
        BrokenCatalogue{"unknown kind",
                        R"({"products": [{"id": "money1", "kind": "gift", "title": "Т",
                            "description": "Д", "currency": "RUB", "price": 1}]})",
                        "store/catalogue.json: product 0 (money1): field 'kind' is 'gift', not "
                        "pack, promo or bundle"},
        BrokenCatalogue{"lower-case currency",
                        R"({"products": [{"id": "money1", "kind": "pack", "title": "Т",
                            "description": "Д", "currency": "rub", "price": 1}]})",
                        "store/catalogue.json: product 0 (money1): field 'currency' is 'rub', not "
                        "three capital letters"},
        BrokenCatalogue{"price as text",
                        R"({"products": [{"id": "money1", "kind": "pack", "title": "Т",
                            "description": "Д", "currency": "RUB", "price": "79"}]})",
                        "store/catalogue.json: product 0 (money1): field 'price' is not a number"},
        BrokenCatalogue{"negative price",
                        R"({"products": [{"id": "money1", "kind": "pack", "title": "Т",
                            "description": "Д", "currency": "RUB", "price": -1}]})",
                        "store/catalogue.json: product 0 (money1): field 'price' is below zero"},
        BrokenCatalogue{"repeated id",
                        R"({"products": [{"id": "money1", "kind": "pack", "title": "Т",
                            "description": "Д", "currency": "RUB", "price": 1},
                           {"id": "money1", "kind": "pack", "title": "Т",
                            "description": "Д", "currency": "RUB", "price": 1}]})",
                        "store/catalogue.json: product 1 (money1): field 'id' repeats the id of "
                        "an earlier product"}),
    [](const ::testing::TestParamInfo<BrokenCatalogue>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique in the suite. "lower-case currency" becomes "lower_case_currency"; a new row with
        // other punctuation in 'what' needs more replacing here.
        std::string name = param.param.what;
        for (char& c : name) {
            if (c == ' ' || c == '-') {
                c = '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace inkvale::test
