#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace inkvale {

class Element;

// The kinds of value a behaviour's setting holds in a layout file.
enum class SettingKind { Text, Integer, Number, Boolean, Element };

// "text", "integer", "number", "boolean", "element": the words error messages use.
[[nodiscard]] std::string_view settingKindName(SettingKind kind);

// One setting a behaviour type takes (see BehaviourType).
struct SettingDeclaration {
    std::string name;
    SettingKind kind = SettingKind::Text;
    bool required = false;
};

// A path to an element below the root of the layout file a behaviour came from: the root
// is `levelsUp` parents above the behaviour's element, the path walks child by child.
struct ElementPathSetting {
    std::size_t levelsUp = 0;
    std::string path;
};

// The settings a layout file gave one behaviour (`<set name="holdSeconds" value="2"/>`),
// already checked against the declarations of its type: every name is declared, every
// value parsed as its kind, every element path found when the layout was read. A behaviour
// reads them from its first callback on (onEnable or start) through the typed getters,
// which fall back to the given default for a setting the file left out.
//
// Reading a setting that the type does not declare, or as another kind, is a GameError
// naming the type and the setting: a mistake in the behaviour's code, caught on first run.
// A behaviour created by code has empty settings without declarations, and every getter
// gives its fallback.
class BehaviourSettings {
public:
    using Value = std::variant<std::string, int, float, bool, ElementPathSetting>;

    BehaviourSettings() = default;
    BehaviourSettings(std::string typeName,
                      std::shared_ptr<const std::vector<SettingDeclaration>> declarations);

    [[nodiscard]] const std::string& typeName() const { return typeName_; }
    // Whether the file wrote the setting.
    [[nodiscard]] bool has(std::string_view name) const;

    [[nodiscard]] std::string text(std::string_view name, std::string_view fallback = {}) const;
    [[nodiscard]] int integer(std::string_view name, int fallback) const;
    [[nodiscard]] float number(std::string_view name, float fallback) const;
    [[nodiscard]] bool boolean(std::string_view name, bool fallback) const;
    // The element the path names now, or null when the file did not set it. GameError when
    // it was set but the element is no longer there (destroyed elements count as gone).
    [[nodiscard]] Element* element(std::string_view name) const;

    // For the loader: adds a checked value. Fails on a name given twice.
    void set(std::string name, Value value);
    // For the registry: the element the behaviour is attached to, which element paths
    // start from.
    void setOwner(const Element* owner) { owner_ = owner; }

private:
    struct Entry {
        std::string name;
        Value value;
    };

    // The entry for a setting read as `kind`, or null when the file left it out.
    [[nodiscard]] const Entry* lookup(std::string_view name, SettingKind kind) const;

    std::string typeName_;
    std::shared_ptr<const std::vector<SettingDeclaration>> declarations_;
    std::vector<Entry> entries_;
    const Element* owner_ = nullptr;
};

}  // namespace inkvale
