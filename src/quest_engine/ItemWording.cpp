/*
 * Builds the item part of announcements and counts, preferring the inflected forms of a
 * description and falling back to plain name, number and unit word. The wording for a change and
 * for a count both take the three forms from unitForms and the index into them from formFor, so
 * those two must keep the same order of forms. Nothing is stored between calls.
 */
#include "ItemWording.h"

#include <cstdlib>
#include <string_view>

namespace inkvale {

namespace {

std::int64_t magnitude(std::int64_t number) {
    return number < 0 ? -number : number;
}

// A form that is present but empty is treated as absent, so the fallback wording appears instead
// of a blank.
bool usable(const std::optional<std::string>& form) {
    return form && !form->empty();
}

}  // namespace

std::string ItemWording::label(const ChangedItemObj& change, const ItemObj& item) {
    std::string text = change.name + " ";
    if (!item.isSingular()) {
        // A loss already carries its minus from to_string, so only a gain needs a sign added.
        if (change.number > 0) {
            text += "+";
        }
        text += std::to_string(change.number) + " " + item.text.value_or("");
    }
    return text;
}

std::string ItemWording::changed(const ChangedItemObj& change, const ItemObj& item) {
    if (item.isSingular()) {
        return usable(item.accusative) ? *item.accusative : label(change, item);
    }
    const std::optional<std::array<std::string, 3>> forms = unitForms(item);
    if (!forms) {
        return label(change, item);
    }
    // The sign is dropped because the words before it already say gained or lost: -6 gives "6
    // дублонов".
    const std::int64_t size = magnitude(change.number);
    return std::to_string(size) + " " + (*forms)[static_cast<std::size_t>(formFor(size))];
}

std::string ItemWording::lostAll(const ChangedItemObj& change, const ItemObj& item) {
    return usable(item.accusative) ? *item.accusative : change.name;
}

std::string ItemWording::count(const ItemObj& item, std::int32_t number) {
    if (const std::optional<std::array<std::string, 3>> forms = unitForms(item)) {
        return std::to_string(number) + " " + (*forms)[static_cast<std::size_t>(formFor(number))];
    }
    return item.name + " " + std::to_string(number) + " " + item.text.value_or("");
}

std::optional<std::array<std::string, 3>> ItemWording::unitForms(const ItemObj& item) {
    if (!usable(item.units)) {
        return std::nullopt;
    }
    std::array<std::string, 3> forms;
    std::size_t found = 0;
    std::string_view rest = *item.units;
    while (true) {
        const std::size_t cut = rest.find(UNIT_SEPARATOR);
        const std::string_view form = rest.substr(0, cut);
        // Tested before the store, so a fourth form is refused before it could pass the end of the
        // array. A trailing separator fails here too: "a|b|" leaves an empty third form.
        if (form.empty() || found == forms.size()) {
            return std::nullopt;
        }
        forms.at(found++) = std::string(form);
        if (cut == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(cut + 1);
    }
    if (found != forms.size()) {
        return std::nullopt;
    }
    return forms;
}

int ItemWording::formFor(std::int64_t number) {
    const std::int64_t n = magnitude(number);
    const std::int64_t lastTwo = n % 100;
    const std::int64_t last = n % 10;
    // The teens must be tested before the last digit: 112 ends in 2 but has 12 as its last two
    // digits, so it takes form 2, while 22 goes on to form 1.
    if (lastTwo >= 11 && lastTwo <= 14) {
        return 2;
    }
    if (last == 1) {
        return 0;
    }
    if (last >= 2 && last <= 4) {
        return 1;
    }
    return 2;
}

}  // namespace inkvale
