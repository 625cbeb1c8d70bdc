#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace curavel {

// A wrong command line: one line for the user, exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptedTap {
    std::string path;
    double seconds = 0;
};

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<double> runFor;  // simulated seconds
    std::vector<ScriptedTap> taps;
    std::optional<std::filesystem::path> screenshot, record, config, dump;
    std::uint64_t seed = 0;
    bool seeded = false;
    std::optional<int> autoplay;
    bool fullscreen = false;
};

Options parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace curavel
