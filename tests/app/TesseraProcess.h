#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera::testing {

// One run of the built `tessera` executable.
struct TesseraRun {
    std::vector<std::string> arguments;  // after the program name
    // Set in the executable's environment, where an empty value counts as unset; every other
    // TESSERA_ variable of the test's own environment is left out.
    std::map<std::string, std::string> environment;
    // Done to the running executable once its output holds the text, in order.
    struct Action {
        std::string after;
        std::function<void(pid_t)> act;
    };
    std::vector<Action> actions{};
};

struct Outcome {
    std::optional<int> status;  // the exit status, 128 + the signal that ended it; none when it hung
    std::string output;         // standard output and standard error together
};

// Runs the executable; kills it when it runs past 20 seconds.
Outcome RunTessera(const TesseraRun& run);

// The calls a run's output shows made into one SDK stand-in ("AppAnalytics", "AdMediation", ...),
// in order, each as logged ("LogEvent(\"login\")"). The calls are logged at debug level only.
std::vector<std::string> SdkCalls(const std::string& output, std::string_view standIn);

}  // namespace tessera::testing
