#include "tests/app/TesseraProcess.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>

extern char** environ;

namespace tessera::testing {
namespace {

constexpr auto kTimeout = std::chrono::seconds(20);

}  // namespace

Outcome RunTessera(const TesseraRun& run) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // Names the run sets itself are skipped here, so they are not passed twice. The display
        // variables are dropped too: a child sees a display only when the run names one.
        if (!run.environment.contains(variable.substr(0, variable.find('='))) &&
            !variable.starts_with("TESSERA_") && !variable.starts_with("DISPLAY=") &&
            !variable.starts_with("WAYLAND_DISPLAY=")) {
            environment.push_back(variable);
        }
    }
    for (const auto& [name, value] : run.environment) {
        environment.push_back(name + "=" + value);
    }
    std::vector<std::string> arguments = {TESSERA_EXECUTABLE};
    arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    // The pointers refer into the given strings, which must outlive the spawn call; the closing
    // null ends the list.
    const auto pointers = [](const std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (const std::string& s : strings) {
            result.push_back(const_cast<char*>(s.c_str()));
        }
        result.push_back(nullptr);
        return result;
    };

    int output[2];
    EXPECT_EQ(::pipe(output), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&files, output[0]);
    // An ignored signal stays ignored across exec, so in the child a write beyond the file size
    // limit fails with an error instead of killing it.
    std::signal(SIGXFSZ, SIG_IGN);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, TESSERA_EXECUTABLE, &files, nullptr, pointers(arguments).data(),
                                      pointers(environment).data());
    posix_spawn_file_actions_destroy(&files);
    ::close(output[1]);
    Outcome outcome;
    if (spawned != 0) {
        ::close(output[0]);
        ADD_FAILURE() << "cannot start " << TESSERA_EXECUTABLE;
        return outcome;
    }

    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    std::size_t actionsDone = 0;
    bool hung = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{output[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
            hung = true;
            ::kill(child, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t got = ::read(output[0], buffer, sizeof buffer);
        // Zero means that no write end is left open, which can only happen because the parent
        // closed its own after the spawn.
        if (got <= 0) {
            break;
        }
        outcome.output.append(buffer, static_cast<std::size_t>(got));
        // Searches all output so far, since a text may be split between two reads, and loops
        // because one read may release several actions.
        while (actionsDone < run.actions.size() &&
               outcome.output.find(run.actions[actionsDone].after) != std::string::npos) {
            run.actions[actionsDone++].act(child);
        }
    }
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!hung) {
        // A child ended by SIGKILL (9) gives 137.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return outcome;
}

std::vector<std::string> SdkCalls(const std::string& output, std::string_view standIn) {
    const std::string prefix = "[DEBUG] sdk." + std::string(standIn) + ": ";
    std::vector<std::string> calls;
    std::size_t start = 0;
    while (start < output.size()) {
        // A last line without a newline runs to the end of the output.
        const std::size_t end = std::min(output.find('\n', start), output.size());
        const std::string_view line(output.data() + start, end - start);
        if (line.starts_with(prefix)) {
            calls.emplace_back(line.substr(prefix.size()));
        }
        start = end + 1;
    }
    return calls;
}

}  // namespace tessera::testing
