/*
 * Parses quest XML with pugixml and copies it into a QuestCollection. The read function checks the
 * parse result and the root, then a Reader goes down the tree: a quest reads its steps and items,
 * a step its answers. Line numbers come from one LineTable whose cursor moves with the requests,
 * so Reader and table belong to a single read. Missing optional parts stay absent, missing
 * integers become 0, and an integer that does not parse throws a QuestFileError that ends the
 * whole read.
 */
#include "QuestFileReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "QuestFileError.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

// Turns byte offsets into 1-based line numbers. The reader asks in nearly document order,
// so the table moves a cursor from the last offset asked, counting the newlines between:
// over a whole file each byte is counted about once, and no table of lines is kept.
class LineTable {
public:
    explicit LineTable(std::string_view text) : text_(text) {}

    // Moves the cursor forward or back and adjusts the line by the newlines passed. With the text
    // "a\nb\nc", asking for offset 4 first counts two newlines and gives 3; asking for offset 2
    // next takes one newline off and gives 2.
    [[nodiscard]] int lineAt(std::ptrdiff_t offset) const {
        // A negative offset means the position is unknown. It gives 0, the value QuestFileError
        // uses for no line, and leaves the cursor where it was.
        if (offset < 0) {
            return 0;
        }
        const auto to = std::min(static_cast<std::size_t>(offset), text_.size());
        const char* begin = text_.data();
        if (to >= offset_) {
            line_ += static_cast<int>(std::count(begin + offset_, begin + to, '\n'));
        } else {
            line_ -= static_cast<int>(std::count(begin + to, begin + offset_, '\n'));
        }
        offset_ = to;
        return line_;
    }

private:
    std::string_view text_;
    // Invariant: line_ is the line of byte offset_, so the two must change together. They move
    // even in const calls, so a table must not be shared between threads.
    mutable std::size_t offset_ = 0;
    mutable int line_ = 1;
};

// The first child element of each name a record reads, found in one walk over the children
// instead of one search per name.
template <std::size_t N>
class FirstChildren {
public:
    // Stops early once all N names are found. When a name occurs twice the first element is kept,
    // and a name that never occurs leaves an empty node, which tests false and which elementText
    // reports as absent.
    FirstChildren(const pugi::xml_node& parent, const std::array<const char*, N>& names) {
        std::size_t missing = N;
        for (pugi::xml_node child = parent.first_child(); child && missing > 0;
             child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            const char* name = child.name();
            for (std::size_t i = 0; i < N; ++i) {
                if (!found_[i] && std::strcmp(name, names[i]) == 0) {
                    found_[i] = child;
                    --missing;
                    break;
                }
            }
        }
    }
    [[nodiscard]] const pugi::xml_node& operator[](std::size_t i) const { return found_[i]; }

private:
    std::array<pugi::xml_node, N> found_{};
};

// Keeps only a view of the text through its LineTable, so the text must outlive the Reader.
class Reader {
public:
    explicit Reader(std::string_view text) : lines_(text) {}

    [[nodiscard]] int lineOf(const pugi::xml_node& node) const {
        return lines_.lineAt(node.offset_debug());
    }
    [[nodiscard]] int lineAt(std::ptrdiff_t offset) const { return lines_.lineAt(offset); }

    // All character data directly inside the element; absent when the element is missing.
    static std::optional<std::string> elementText(const pugi::xml_node& element) {
        // Missing and empty differ: a missing element gives nullopt, while an element without
        // content passes on to the loop below and gives an empty string.
        if (!element) {
            return std::nullopt;
        }
        const pugi::xml_node first = element.first_child();
        if (first && !first.next_sibling() &&
            (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
            return std::string(first.value());  // the usual case: one run of text
        }
        std::string text;
        // Plain text and CDATA sections can alternate, so their runs are joined in order: "a "
        // followed by a CDATA section "b" gives "a b". Text inside nested elements is left out.
        for (const pugi::xml_node& part : element.children()) {
            if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) {
                text += part.value();
            }
        }
        return text;
    }

    static std::optional<std::string> childText(const pugi::xml_node& parent, const char* name) {
        return elementText(parent.child(name));
    }

    static std::optional<std::string> attribute(const pugi::xml_node& node, const char* name) {
        const pugi::xml_attribute attr = node.attribute(name);
        if (!attr) {
            return std::nullopt;
        }
        return std::string(attr.value());
    }

    [[nodiscard]] std::int32_t intAttribute(const pugi::xml_node& node, const char* name) const {
        const pugi::xml_attribute attr = node.attribute(name);
        if (!attr) {
            return 0;
        }
        if (const std::optional<std::int32_t> value = TextUtil::parseInt32(attr.value())) {
            return *value;
        }
        throw notAnInteger(attr.value(),
                           std::string("attribute \"") + name + "\" of <" + node.name() + ">",
                           lineOf(node));
    }

    [[nodiscard]] std::int32_t intElement(const pugi::xml_node& element) const {
        const std::optional<std::string> text = elementText(element);
        // Only an absent element counts as 0. One that is present but empty goes to the parser and
        // throws.
        if (!text) {
            return 0;
        }
        if (const std::optional<std::int32_t> value = TextUtil::parseInt32(*text)) {
            return *value;
        }
        throw notAnInteger(*text, std::string("element <") + element.name() + ">", lineOf(element));
    }

    [[nodiscard]] AnswerObj readAnswer(const pugi::xml_node& node) const {
        // These enumerators index the name list on the next line, so both must keep the same
        // order.
        enum { TEXT, GOTO, CONDITION, ITEMS };
        const FirstChildren<4> children(node, {"text", "goto", "condition", "items"});
        AnswerObj answer;
        answer.sourceLine = lineOf(node);
        answer.id = intAttribute(node, "id");
        answer.text = elementText(children[TEXT]).value_or("");
        // Without its own element the answer's line stands in, so a message about the target still
        // has a place to point to. The target itself is then 0, the id of the start step.
        answer.gotoLine = children[GOTO] ? lineOf(children[GOTO]) : answer.sourceLine;
        answer.gotoElem = intElement(children[GOTO]);
        answer.condition = elementText(children[CONDITION]);
        answer.conditionLine =
            children[CONDITION] ? lineOf(children[CONDITION]) : answer.sourceLine;
        // An items element without entries gives an empty list, no items element gives nullopt.
        // One line is pushed per change, so itemLines[i] belongs to items[i].
        if (const pugi::xml_node& items = children[ITEMS]) {
            std::vector<ChangedItemObj> changes;
            for (const pugi::xml_node& item : items.children("item")) {
                answer.itemLines.push_back(lineOf(item));
                changes.emplace_back(attribute(item, "name").value_or(""),
                                     intAttribute(item, "number"));
            }
            answer.items = std::move(changes);
        }
        return answer;
    }

    [[nodiscard]] StepObj readStep(const pugi::xml_node& node) const {
        enum { IMG, TEXT, SCORE, SUCCESS };
        const FirstChildren<4> children(node, {"img", "text", "score", "success"});
        StepObj step;
        step.sourceLine = lineOf(node);
        step.id = intAttribute(node, "id");
        step.end = attribute(node, "end");
        step.img = elementText(children[IMG]);
        step.text = elementText(children[TEXT]).value_or("");
        step.score = intElement(children[SCORE]);
        step.success = elementText(children[SUCCESS]);
        // Answers repeat, so they cannot go through FirstChildren, which keeps one element per
        // name. The range is walked once to count and once to read.
        const auto answers = node.children("answer");
        step.answers.reserve(
            static_cast<std::size_t>(std::distance(answers.begin(), answers.end())));
        for (const pugi::xml_node& answer : answers) {
            step.answers.push_back(readAnswer(answer));
        }
        return step;
    }

    [[nodiscard]] ItemObj readItem(const pugi::xml_node& node) const {
        ItemObj item(attribute(node, "text"), attribute(node, "name").value_or(""),
                     intAttribute(node, "number"), intAttribute(node, "id"),
                     attribute(node, "singular"), attribute(node, "share"),
                     attribute(node, "hidden"));
        item.accusative = attribute(node, "accusative");
        item.units = attribute(node, "units");
        item.sourceLine = lineOf(node);
        return item;
    }

    [[nodiscard]] QuestObj readQuest(const pugi::xml_node& node) const {
        QuestObj quest;
        quest.sourceLine = lineOf(node);
        quest.name = attribute(node, "name").value_or("");
        quest.description = childText(node, "description").value_or("");
        // Without a screens element, child() returns an empty node with no children, so the quest
        // simply gets no steps.
        for (const pugi::xml_node& step : node.child("screens").children("step")) {
            quest.steps.push_back(readStep(step));
        }
        if (const pugi::xml_node items = node.child("items")) {
            std::vector<ItemObj> descriptions;
            for (const pugi::xml_node& item : items.children("item")) {
                descriptions.push_back(readItem(item));
            }
            quest.itemsDescriptions = std::move(descriptions);
        }
        return quest;
    }

private:
    // Builds the error and leaves the throw to the caller. A goto element holding "x7" gives: Not
    // a 32-bit integer in element <goto>: "x7".
    static QuestFileError notAnInteger(std::string_view text, const std::string& where, int line) {
        return QuestFileError(
            "Not a 32-bit integer in " + where + ": \"" + std::string(text) + "\"", line);
    }

    LineTable lines_;
};

}  // namespace

QuestCollection QuestFileReader::read(std::string_view text) {
    Reader reader(text);
    pugi::xml_document document;
    // load_buffer parses its own copy, so the text the line table counts in stays unchanged.
    // Naming UTF-8 avoids a conversion, which keeps pugixml's offsets equal to byte offsets in
    // that text.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw QuestFileError(std::string("Malformed XML: ") + parsed.description(),
                             reader.lineAt(parsed.offset));
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "quests") {
        throw QuestFileError(
            "The root element must be <quests>, found <" + std::string(root.name()) + ">",
            reader.lineOf(root));
    }
    QuestCollection collection;
    for (const pugi::xml_node& quest : root.children("quest")) {
        collection.quests.push_back(reader.readQuest(quest));
    }
    return collection;
}

}  // namespace inkvale
