/*
 * Runs the backend executable as a child process for a test: the constructor spawns it with
 * standard output on a pipe and standard error appended to the log file, then reads the pipe until
 * the line that tells the chosen port. stop() ends the child, drains the pipe and collects the
 * exit status. pid_ is positive only while a child is still to be waited for, which lets a test
 * call stop() before the destructor does.
 */
#include "BackendProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace inkvale::backend::test {

std::filesystem::path BackendProcess::executable() {
    return INKVALE_BACKEND_EXECUTABLE;
}

BackendProcess::BackendProcess(std::vector<std::string> arguments, std::filesystem::path logFile)
    : logFile_(std::move(logFile)) {
    arguments.insert(arguments.begin(), executable().string());
    arguments.emplace_back("--listen");
    arguments.emplace_back("127.0.0.1:0");
    std::vector<char*> argv;
    // argv points into these strings, so the vector must not change between here and the spawn.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    // Close-on-exec keeps both original pipe ends out of the child; the copy made on its standard
    // output does not inherit the flag and survives.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile_.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without this close the parent would itself hold a write end, and its reads would never see
    // the end of the child's output.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (spawned != 0) {
        pid_ = -1;
        throw std::runtime_error("Can't start " + executable().string());
    }

    // Read until the listening line (or the end of its output).
    std::string printed;
    // One deadline covers the whole wait: after 10 s of partial output, the next poll gets only
    // the remaining 20 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (printed.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd ready{output_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char chunk[512];
        const ssize_t got = read(output_, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        printed.append(chunk, static_cast<std::size_t>(got));
    }
    const std::string marker = "listening on ";
    const std::size_t at = printed.find(marker);
    if (at == std::string::npos) {
        // A constructor that throws gets no destructor call, so the child is ended and collected
        // here first.
        const int status = stop();
        throw std::runtime_error("inkvale-backend did not start (status " + std::to_string(status) +
                                 "): " + printed + log());
    }
    listeningLine_ = printed.substr(0, printed.find('\n'));
    const std::size_t start = at + marker.size();
    baseAddress_ = printed.substr(start, printed.find(' ', start) - start);
}

BackendProcess::~BackendProcess() {
    stop();
}

std::string BackendProcess::log() const {
    std::ifstream file(logFile_);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int BackendProcess::stop() {
    if (pid_ <= 0) {
        return -1;
    }
    kill(pid_, SIGTERM);
    // Keep reading its output so a last line never finds the pipe full or closed.
    char chunk[512];
    // The loop ends when the child closes its output, normally by exiting, hence it stands before
    // waitpid.
    while (read(output_, chunk, sizeof chunk) > 0) {
    }
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    close(output_);
    output_ = -1;
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace inkvale::backend::test
