/*
 * Turns the catalogue's JSON into checked entries. parse() wraps each array item in an
 * EntryReader, which fetches fields by type and words the errors. The first fault throws, and as
 * the catalogue is a local until it is returned, a caller gets either the whole of it or nothing.
 * Entries keep the order of the file, and find() walks them from the front.
 */
#include "platform/purchases/StoreCatalogue.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ContentFiles.h"
#include "platform/GameError.h"

namespace inkvale {

namespace {

using Json = nlohmann::json;

// Keeps a view of the file name and a reference to the JSON item, not copies, so it must not
// outlive either; parse() makes one per item inside its loop.
class EntryReader {
public:
    EntryReader(std::string_view fileName, std::size_t index, const Json& entry)
        : fileName_(fileName), index_(index), entry_(entry) {}

    [[nodiscard]] std::string text(std::string_view field) const {
        const Json& value = member(field);
        if (!value.is_string()) {
            fail(field, "is not a text");
        }
        return value.get<std::string>();
    }

    // Nothing is converted: 79 and 79.0 both pass, while "79" in quotes is refused.
    [[nodiscard]] double number(std::string_view field) const {
        const Json& value = member(field);
        if (!value.is_number()) {
            fail(field, "is not a number");
        }
        return value.get<double>();
    }

    // The index counts from zero. The id is added only if it can be read, because this also
    // reports items that are no objects or have a bad id. A second product priced at -1 gives
    // "product 1 (money1): field 'price' is below zero" after the file name.
    [[noreturn]] void fail(std::string_view field, std::string_view problem) const {
        std::string where = std::string(fileName_) + ": product " + std::to_string(index_);
        if (entry_.is_object() && entry_.contains("id") && entry_["id"].is_string()) {
            where += " (" + entry_["id"].get<std::string>() + ")";
        }
        throw GameError(where + ": field '" + std::string(field) + "' " + std::string(problem));
    }

private:
    [[nodiscard]] const Json& member(std::string_view field) const {
        // A field set to null is found here, so it is reported as the wrong type and not as
        // missing.
        const auto it = entry_.find(field);
        if (it == entry_.end()) {
            fail(field, "is missing");
        }
        return *it;
    }

    std::string_view fileName_;
    std::size_t index_;
    const Json& entry_;
};

// The match is exact, so "Pack" is refused. fail() does not return, which is why no value follows
// it.
StoreCatalogue::Kind parseKind(const EntryReader& reader, const std::string& kind) {
    if (kind == "pack") {
        return StoreCatalogue::Kind::Pack;
    }
    if (kind == "promo") {
        return StoreCatalogue::Kind::PromoCode;
    }
    if (kind == "bundle") {
        return StoreCatalogue::Kind::Bundle;
    }
    reader.fail("kind", "is '" + kind + "', not pack, promo or bundle");
}

bool isCurrencyCode(const std::string& code) {
    // "RUB" passes, "rub" and "RU" do not. The cast matters because isupper() is undefined for a
    // negative char, which a byte of non-ASCII text can be.
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) {
               return std::isupper(static_cast<unsigned char>(c)) != 0;
           });
}

}  // namespace

StoreCatalogue StoreCatalogue::read(const ContentFiles& content) {
    return parse(content.readFile(FILE), FILE);
}

StoreCatalogue StoreCatalogue::parse(std::string_view json, std::string_view fileName) {
    Json document;
    try {
        document = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& error) {
        throw GameError(std::string(fileName) + ": not JSON: " + error.what());
    }
    // contains() is asked before [], which on this non-const document would add the missing key.
    if (!document.is_object() || !document.contains("products") ||
        !document["products"].is_array()) {
        throw GameError(std::string(fileName) + ": needs an object with the array 'products'");
    }
    StoreCatalogue catalogue;
    const Json& products = document["products"];
    for (std::size_t index = 0; index < products.size(); ++index) {
        const Json& item = products[index];
        const EntryReader reader(fileName, index, item);
        // Made before the object check so that this error, too, can give the product's index.
        if (!item.is_object()) {
            reader.fail("id", "cannot be read: the product is not an object");
        }
        Entry entry;
        entry.product.name = reader.text("id");
        if (entry.product.name.empty()) {
            reader.fail("id", "is empty");
        }
        // The catalogue holds just the earlier items at this point, so the later of two equal ids
        // is the one reported. Unique ids are what lets find() stop at its first match.
        if (catalogue.find(entry.product.name) != nullptr) {
            reader.fail("id", "repeats the id of an earlier product");
        }
        entry.kind = parseKind(reader, reader.text("kind"));
        entry.product.localizedTitle = reader.text("title");
        entry.product.localizedDescription = reader.text("description");
        entry.product.isoCurrencyCode = reader.text("currency");
        if (!isCurrencyCode(entry.product.isoCurrencyCode)) {
            reader.fail("currency",
                        "is '" + entry.product.isoCurrencyCode + "', not three capital letters");
        }
        entry.product.localizedPrice = reader.number("price");
        // A price of zero is accepted.
        if (entry.product.localizedPrice < 0.0) {
            reader.fail("price", "is below zero");
        }
        catalogue.entries_.push_back(std::move(entry));
    }
    return catalogue;
}

// The pointer leads into entries_ and is good only until this catalogue is changed, assigned over
// or destroyed; copy the product to keep it longer.
const StoreCatalogue::Entry* StoreCatalogue::find(std::string_view id) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const Entry& e) { return e.product.name == id; });
    return it == entries_.end() ? nullptr : &*it;
}

std::vector<StoreProduct> StoreCatalogue::products() const {
    std::vector<StoreProduct> products;
    products.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        products.push_back(entry.product);
    }
    return products;
}

}  // namespace inkvale
