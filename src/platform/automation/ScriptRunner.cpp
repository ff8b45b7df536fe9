/*
 * Turns a text script into calls on an engine host, in two passes. parse splits each line into a
 * verb and an argument and has checkArguments judge and normalise it; run goes on to execute only
 * when no line has a fault. execute then converts the checked text without testing it again, so
 * the two chains of verbs must agree on names and formats. Verbs in the fakeCommands table go to
 * handlers registered through scriptFake, which must be in place before their command runs.
 */
#include "platform/automation/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <utility>

#include "platform/GameError.h"
#include "platform/TextUtil.h"
#include "platform/engine/EngineHost.h"

namespace inkvale {

namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "text" written in quotes (to keep spaces at its ends, or to be empty) loses them.
std::string unquote(std::string_view text) {
    // The size test keeps a lone quote as it is: it is both front and back, and the length passed
    // to substr would wrap around.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return std::string(text.substr(1, text.size() - 2));
    }
    return std::string(text);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// A decimal number, the whole text of it.
std::optional<double> parseNumber(const std::string& text) {
    // strtod skips leading blanks, so they are refused here. Empty text must be refused too:
    // strtod would stop at its start, which is also its end, and it would pass as 0.
    if (text.empty() || isSpace(text.front())) {
        return std::nullopt;
    }
    // strtod sets errno when a value is out of range but does not reset it on success, so an old
    // error would otherwise fail a good number.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end test refuses trailing text such as "5s"; isfinite refuses "inf" and "nan", which
    // strtod accepts.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Names match exactly, in lower case. Both checkArguments and execute convert through this, so a
// key that passes the check is also found at run time.
std::optional<Key> parseKey(std::string_view name) {
    if (name == "back") {
        return Key::Back;
    }
    if (name == "escape") {
        return Key::Escape;
    }
    if (name == "enter") {
        return Key::Enter;
    }
    if (name == "backspace") {
        return Key::Backspace;
    }
    return std::nullopt;
}

// One verb handled by a registered service handler. Empty answers mean that any non-empty argument
// is accepted; service is the wording used when no handler is registered.
struct FakeCommand {
    std::string_view verb;
    std::vector<std::string_view> answers;
    std::string_view service;
};

// Commands that script the game's services; each runs through the handler the game gave
// (scriptFake), and fails as not available without one.
const std::vector<FakeCommand>& fakeCommands() {
    // Built once and kept for the life of the process, so the pointers fakeCommand hands out stay
    // valid. The string views refer to literals.
    static const std::vector<FakeCommand> commands{
        {"ad", {"finished", "skipped", "failed"}, "the fake ad service"},
        {"purchase", {"completed", "failed"}, "the fake store"},
        {"cloud",
         {"success", "empty", "error", "open-error", "signed-in", "sign-in-failed"},
         "the fake cloud save"},
        // A promo code redeemed at the store, as if outside the game; any code.
        {"redeem", {}, "the store"},
        // What the audio recorder plays now: `music FILE` (a clip's file, or `none`) checks
        // the music channel, `sound FILE` the last effect.
        {"music", {}, "the audio recorder"},
        {"sound", {}, "the audio recorder"},
        // The due local notifications delivered, as at the game's next start.
        {"notifications", {"deliver"}, "the local notifications"},
    };
    return commands;
}

const FakeCommand* fakeCommand(std::string_view verb) {
    for (const FakeCommand& command : fakeCommands()) {
        if (command.verb == verb) {
            return &command;
        }
    }
    return nullptr;
}

// The fault of a command's argument, or empty when it is fine.
std::string checkArguments(ScriptRunner::Command& command) {
    const std::string& verb = command.verb;
    const std::string& target = command.target;
    const bool needsArgument = verb == "load" || verb == "tap" || verb == "tap-text" ||
                               verb == "type" || verb == "print" || verb == "screenshot";
    if (needsArgument) {
        return target.empty() ? verb + " needs an argument" : "";
    }
    if (verb == "dump") {
        return target.empty() ? "" : "dump takes no argument, got " + inQuotes(target);
    }
    if (verb == "wait" || verb == "clock" || verb == "settle") {
        const std::optional<double> value = parseNumber(target);
        if (!value) {
            return verb + " needs a number of seconds, got " + inQuotes(target);
        }
        // Only clock may take a negative number: "clock -60" passes, while "wait -60" is a fault.
        if (verb != "clock" && *value < 0.0) {
            return verb + " cannot go back in time: " + inQuotes(target);
        }
        return "";
    }
    if (verb == "frames") {
        const std::optional<std::int32_t> count = TextUtil::parseInt32(target);
        if (!count || *count < 0) {
            return "frames needs a whole number of frames, 0 or more, got " + inQuotes(target);
        }
        return "";
    }
    if (verb == "scroll" || verb == "hold") {
        // NAME NUMBER: the element is everything before the last word.
        const std::size_t space = target.find_last_of(' ');
        // With no space there is no number to read, and the missing value leads to the fault
        // below. A space at position 0 would leave an empty element name, which a quoted argument
        // such as " 5" can produce.
        const std::optional<double> number =
            space == std::string::npos ? std::nullopt : parseNumber(target.substr(space + 1));
        if (!number || space == 0) {
            return verb == "scroll"
                       ? "scroll needs an element and a number of wheel notches, got " +
                             inQuotes(target)
                       : "hold needs an element and a number of seconds, got " + inQuotes(target);
        }
        if (verb == "hold" && *number < 0.0) {
            return "hold cannot last less than nothing: " + inQuotes(target);
        }
        // The text is taken first because target refers to command.target, which the next line
        // overwrites. For "scroll Shop List -3" the text becomes "-3" and the target "Shop List".
        command.text = target.substr(space + 1);
        command.target = unquote(TextUtil::trim(target.substr(0, space)));
        return "";
    }
    if (verb == "key") {
        return parseKey(target)
                   ? ""
                   : "key needs back, escape, enter or backspace, got " + inQuotes(target);
    }
    if (verb == "expect") {
        // NAME is one word or a quoted name; the rest of the line is the text.
        const std::string line = target;
        // This views the copy, not command.target, which is assigned below while the rest of the
        // line is still needed. For "Gold Label" " 12 " the closing quote is at 11, so the name is
        // Gold Label, and the text keeps its spaces as " 12 ".
        const std::string_view rest = line;
        std::size_t nameEnd = 0;
        if (!rest.empty() && rest.front() == '"') {
            nameEnd = rest.find('"', 1);
            if (nameEnd == std::string_view::npos) {
                return "expect: the quoted name has no closing quote";
            }
            command.target = std::string(rest.substr(1, nameEnd - 1));
            // Steps past the closing quote, so that it does not become part of the expected text.
            ++nameEnd;
        } else {
            while (nameEnd < rest.size() && !isSpace(rest[nameEnd])) {
                ++nameEnd;
            }
            command.target = std::string(rest.substr(0, nameEnd));
        }
        if (command.target.empty()) {
            return "expect needs an element and a text";
        }
        // The text may be empty: a line with just a name expects the element to show nothing.
        command.text = unquote(TextUtil::trim(rest.substr(nameEnd)));
        return "";
    }
    if (const FakeCommand* fake = fakeCommand(verb); fake != nullptr) {
        // Without a fixed list of answers, only a missing argument can be a fault here; the
        // handler judges the rest.
        if (fake->answers.empty()) {
            return target.empty() ? verb + " needs an argument" : "";
        }
        for (std::string_view answer : fake->answers) {
            if (target == answer) {
                return "";
            }
        }
        std::string allowed;
        for (std::string_view answer : fake->answers) {
            allowed += (allowed.empty() ? "" : ", ") + std::string(answer);
        }
        return verb + " needs one of " + allowed + ", got " + inQuotes(target);
    }
    // Reached only when neither the verbs above nor the fakeCommands table know the verb.
    return "unknown command " + inQuotes(verb);
}

}  // namespace

ScriptRunner::ScriptRunner(EngineHost& host, std::ostream& out, std::ostream& errors)
    : host_(host), out_(out), errors_(errors) {}

// Refuses a verb outside the table at registration, since parse would reject its lines and the
// handler could never run. Registering a verb again replaces its earlier handler.
void ScriptRunner::scriptFake(std::string verb, FakeHandler handler) {
    if (fakeCommand(verb) == nullptr) {
        throw GameError("No script command scripts a service named " + inQuotes(verb));
    }
    if (!handler) {
        throw GameError("An empty handler cannot script the command " + inQuotes(verb));
    }
    fakes_.insert_or_assign(std::move(verb), std::move(handler));
}

// Goes on after a fault, so one reading reports the faults of the whole script. The returned list
// holds just the good lines; a caller must look at faults before running it.
std::vector<ScriptRunner::Command> ScriptRunner::parse(std::istream& script,
                                                       std::string_view scriptName,
                                                       std::vector<std::string>& faults) {
    std::vector<Command> commands;
    std::string raw;
    int lineNumber = 0;
    while (std::getline(script, raw)) {
        // Counts blank and comment lines too, so that reported numbers match the script file.
        ++lineNumber;
        const std::string_view line = TextUtil::trim(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::size_t verbEnd = 0;
        while (verbEnd < line.size() && !isSpace(line[verbEnd])) {
            ++verbEnd;
        }
        Command command;
        command.line = lineNumber;
        command.verb = std::string(line.substr(0, verbEnd));
        const std::string_view rest = TextUtil::trim(line.substr(verbEnd));
        // The argument of expect stays quoted because it can hold two quoted parts: stripping the
        // outer quotes of "A" "B" would leave A" "B, and the name could no longer be told from the
        // text. checkArguments unquotes the parts itself.
        command.target = command.verb == "expect" ? std::string(rest) : unquote(rest);
        const std::string fault = checkArguments(command);
        if (!fault.empty()) {
            faults.push_back(std::string(scriptName) + ":" + std::to_string(lineNumber) + ": " +
                             fault);
            continue;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

int ScriptRunner::run(std::istream& script, std::string_view scriptName) {
    std::vector<std::string> faults;
    const std::vector<Command> commands = parse(script, scriptName, faults);
    // Returns before the first command touches the host, so a typing error near the end cannot
    // leave a script half run.
    if (!faults.empty()) {
        for (const std::string& fault : faults) {
            errors_ << fault << '\n';
        }
        return 1;
    }
    for (const Command& command : commands) {
        // Stops at the first failure, since later commands may depend on the state this one should
        // have reached.
        if (const std::optional<std::string> failure = execute(command)) {
            errors_ << scriptName << ':' << command.line << ": " << command.verb << ": " << *failure
                    << '\n';
            out_.flush();
            return 1;
        }
    }
    out_.flush();
    return 0;
}

// Expects a command that came through parse. The optionals are dereferenced without a test because
// checkArguments has already converted the same text with the same functions.
std::optional<std::string> ScriptRunner::execute(const Command& command) {
    const std::string& verb = command.verb;
    try {
        if (verb == "load") {
            host_.loadScene(command.target);
        } else if (verb == "tap") {
            host_.tap(command.target);
        } else if (verb == "tap-text") {
            host_.tapText(command.target);
        } else if (verb == "wait") {
            host_.wait(*parseNumber(command.target));
        } else if (verb == "settle") {
            host_.settle(*parseNumber(command.target));
        } else if (verb == "frames") {
            host_.frames(*TextUtil::parseInt32(command.target));
        } else if (verb == "key") {
            host_.key(*parseKey(command.target));
        } else if (verb == "hold") {
            host_.hold(command.target, *parseNumber(command.text));
        } else if (verb == "scroll") {
            // For scroll and hold the number is in text, as checkArguments moved it there and left
            // the element name in target.
            host_.scroll(command.target, static_cast<float>(*parseNumber(command.text)));
        } else if (verb == "type") {
            host_.type(command.target);
        } else if (verb == "expect") {
            const std::string seen = host_.text(command.target);
            // The comparison is exact, including case and spaces.
            if (seen != command.text) {
                return command.target + ": expected " + inQuotes(command.text) + ", saw " +
                       inQuotes(seen);
            }
        } else if (verb == "print") {
            out_ << command.target << ": " << host_.text(command.target) << '\n';
        } else if (verb == "dump") {
            out_ << host_.dump();
        } else if (verb == "clock") {
            host_.shiftClock(*parseNumber(command.target));
        } else if (verb == "screenshot") {
            host_.screenshot(command.target);
        } else if (const FakeCommand* fake = fakeCommand(verb); fake != nullptr) {
            const auto handler = fakes_.find(verb);
            // A missing handler is found only here, so the commands before this one have already
            // run.
            if (handler == fakes_.end()) {
                return "not available yet: " + verb + " " + command.target + " needs " +
                       std::string(fake->service);
            }
            // A handler that throws skips the frame below and fails the command with its message.
            handler->second(command.target);
            // What the service does with it arrives in the next frame.
            host_.frames(1);
        } else {
            return "unknown command " + inQuotes(verb);
        }
    } catch (const std::exception& error) {
        // Host and handler errors become an ordinary failure text, to which run adds the script
        // name and line.
        return error.what();
    }
    return std::nullopt;
}

}  // namespace inkvale
