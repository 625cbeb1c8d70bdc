#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/inputScript.h"

namespace curavel {

// A wrong command line: one line for the user, exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<double> runFor;  // simulated seconds
    // --tap, --drag and --input, in the order given.
    std::vector<InputStep> input;
    std::optional<std::filesystem::path> screenshot, record, config, dump;
    std::optional<std::filesystem::path> trace;  // --trace: a line per save, change shown and moment
    std::uint64_t seed = 0;
    bool seeded = false;
    std::optional<std::int64_t> dateMs;  // --date: that day's 00:00 UTC
    std::optional<int> autoplay;
    int autoplayDays = 0;  // --autoplay-days: the date moved on this many days over the run
    bool fullscreen = false;
};

Options parseOptions(const std::vector<std::string>& args);
std::string usage();
// A number of simulated seconds for `what` (an option or a script line).
double parseSeconds(const std::string& what, const std::string& v);
// "YYYY-MM-DD" as ms since 1970 at 00:00 UTC.
std::int64_t parseDate(const std::string& what, const std::string& v);

}  // namespace curavel
