#include "QuestFileReader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "QuestFileError.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

// Turns byte offsets into 1-based line numbers.
class LineTable {
public:
    explicit LineTable(std::string_view text) {
        starts_.push_back(0);
        const char* begin = text.data();
        const char* end = begin + text.size();
        for (const char* at = begin; at < end;) {
            const auto* found =
                static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            if (found == nullptr) {
                break;
            }
            starts_.push_back(static_cast<std::size_t>(found - begin) + 1);
            at = found + 1;
        }
    }

    [[nodiscard]] int lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) {
            return 0;
        }
        const auto it =
            std::upper_bound(starts_.begin(), starts_.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(it - starts_.begin());
    }

private:
    std::vector<std::size_t> starts_;
};

class Reader {
public:
    explicit Reader(std::string_view text) : lines_(text) {}

    [[nodiscard]] int lineOf(const pugi::xml_node& node) const {
        return lines_.lineAt(node.offset_debug());
    }
    [[nodiscard]] int lineAt(std::ptrdiff_t offset) const { return lines_.lineAt(offset); }

    // All character data directly inside the element; absent when the element is missing.
    static std::optional<std::string> childText(const pugi::xml_node& parent, const char* name) {
        const pugi::xml_node element = parent.child(name);
        if (!element) {
            return std::nullopt;
        }
        std::string text;
        for (const pugi::xml_node& part : element.children()) {
            if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) {
                text += part.value();
            }
        }
        return text;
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

    [[nodiscard]] std::int32_t intChild(const pugi::xml_node& parent, const char* name) const {
        const std::optional<std::string> text = childText(parent, name);
        if (!text) {
            return 0;
        }
        if (const std::optional<std::int32_t> value = TextUtil::parseInt32(*text)) {
            return *value;
        }
        throw notAnInteger(*text, std::string("element <") + name + ">",
                           lineOf(parent.child(name)));
    }

    [[nodiscard]] AnswerObj readAnswer(const pugi::xml_node& node) const {
        AnswerObj answer;
        answer.sourceLine = lineOf(node);
        answer.id = intAttribute(node, "id");
        answer.text = childText(node, "text").value_or("");
        answer.gotoElem = intChild(node, "goto");
        answer.gotoLine = node.child("goto") ? lineOf(node.child("goto")) : answer.sourceLine;
        answer.condition = childText(node, "condition");
        answer.conditionLine =
            node.child("condition") ? lineOf(node.child("condition")) : answer.sourceLine;
        if (const pugi::xml_node items = node.child("items")) {
            std::vector<ChangedItemObj> changes;
            for (const pugi::xml_node& item : items.children("item")) {
                changes.emplace_back(attribute(item, "name").value_or(""),
                                     intAttribute(item, "number"));
                answer.itemLines.push_back(lineOf(item));
            }
            answer.items = std::move(changes);
        }
        return answer;
    }

    [[nodiscard]] StepObj readStep(const pugi::xml_node& node) const {
        StepObj step;
        step.sourceLine = lineOf(node);
        step.id = intAttribute(node, "id");
        step.end = attribute(node, "end");
        step.img = childText(node, "img");
        step.text = childText(node, "text").value_or("");
        step.score = intChild(node, "score");
        step.success = childText(node, "success");
        for (const pugi::xml_node& answer : node.children("answer")) {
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
