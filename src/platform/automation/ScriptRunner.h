#pragma once

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace inkvale {

class EngineHost;

// Runs an automation script against an engine host: one command a line, blank lines and
// lines starting with '#' ignored. The commands are listed in the automation README.
//
// The whole script is read first; a line that is not a valid command is reported as
// "SCRIPT:LINE: ..." and nothing runs. Then the commands run in order; the first one that
// fails (an `expect` that sees something else, a missing element, a command not available
// in this build) prints "SCRIPT:LINE: ..." with what was expected and what was seen and
// ends the run. run() returns 0 when every command succeeded, else 1.
class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::string verb;
        // The argument: an element name or path, a label, a number, a file.
        std::string target;
        // `expect`'s text; `scroll`'s notches.
        std::string text;
    };

    // Output of `print` and `dump` goes to `out`, failures to `errors`.
    ScriptRunner(EngineHost& host, std::ostream& out, std::ostream& errors);

    int run(std::istream& script, std::string_view scriptName);

    // What the commands that script a service's fake do ("ad finished", "purchase failed",
    // "cloud empty"): the handler gets the answer word, already checked against the verb's
    // words, and throws to fail the command. Without a handler the command fails as not
    // available in this build.
    using FakeHandler = std::function<void(std::string_view answer)>;
    void scriptFake(std::string verb, FakeHandler handler);

    // Reads a script into commands; the faults, each "SCRIPT:LINE: message", go to
    // `faults`.
    [[nodiscard]] static std::vector<Command> parse(std::istream& script,
                                                    std::string_view scriptName,
                                                    std::vector<std::string>& faults);

private:
    // Runs one command; the failure message when it failed.
    std::optional<std::string> execute(const Command& command);

    EngineHost& host_;
    std::ostream& out_;
    std::ostream& errors_;
    std::map<std::string, FakeHandler, std::less<>> fakes_;
};

}  // namespace inkvale
