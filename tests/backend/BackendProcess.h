#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace inkvale::backend::test {

// A running inkvale-backend, started for one test on a free loopback port and stopped
// (SIGTERM) when the test ends. Its standard error goes to a file the test can read.
class BackendProcess {
public:
    // Starts the built backend with `arguments` and "--listen 127.0.0.1:0", and waits (up to
    // 30 s) for its "listening on" line. Throws std::runtime_error with the log when it ends
    // or stays silent instead.
    BackendProcess(std::vector<std::string> arguments, std::filesystem::path logFile);
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;
    BackendProcess(BackendProcess&&) = delete;
    BackendProcess& operator=(BackendProcess&&) = delete;

    // "http://127.0.0.1:PORT/", the base address the game would be given.
    [[nodiscard]] const std::string& baseAddress() const { return baseAddress_; }
    // The line it printed when it began to listen.
    [[nodiscard]] const std::string& listeningLine() const { return listeningLine_; }
    // Its standard error so far.
    [[nodiscard]] std::string log() const;
    // Sends SIGTERM and waits; the exit status (128 + signal when a signal ended it).
    int stop();

    // The built executable, from the build.
    static std::filesystem::path executable();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::filesystem::path logFile_;
    std::string baseAddress_;
    std::string listeningLine_;
};

}  // namespace inkvale::backend::test
