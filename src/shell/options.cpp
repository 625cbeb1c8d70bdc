#include "shell/options.h"

#include <charconv>

namespace curavel {

namespace {

double parseSeconds(const std::string& opt, const std::string& v) {
    std::size_t used = 0;
    double d = 0;
    try {
        d = std::stod(v, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (v.empty() || used != v.size() || !(d >= 0) || d > 1e7)
        throw UsageError(opt + ": '" + v + "' is not a number of seconds");
    return d;
}

std::uint64_t parseCount(const std::string& opt, const std::string& v) {
    std::uint64_t n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size())
        throw UsageError(opt + ": '" + v + "' is not a whole number");
    return n;
}

}  // namespace

std::string usage() {
    return "usage: curavel [options]\n"
           "  --headless            run without a window or sound device, in simulated time\n"
           "  --run-for SECONDS     stop after this much simulated time (exit 0)\n"
           "  --tap PATH@SECONDS    tap the centre of the object at PATH at that time (repeatable)\n"
           "  --screenshot FILE     write the 1024x600 stage as PNG when the run ends\n"
           "  --dump FILE           write the display tree as JSON when the run ends\n"
           "  --record DIR          folder of the save record (default: the per-user data folder)\n"
           "  --config FILE         settings file (JSON); CURAVEL_<KEY> variables override it\n"
           "  --seed N              seed of the random numbers: same seed and taps, same run\n"
           "  --autoplay N          play N customers through input alone and print a summary\n"
           "  --fullscreen          fill the screen\n"
           "  --help                this list\n";
}

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        // An empty name would quietly mean the current folder, or no file at all.
        auto path = [&](const char* what) -> std::filesystem::path {
            std::string v = value();
            if (v.empty()) throw UsageError(a + ": give " + what + ", not an empty name");
            return v;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--run-for")
            o.runFor = parseSeconds(a, value());
        else if (a == "--tap") {
            std::string v = value();
            auto at = v.rfind('@');
            if (at == std::string::npos || at == 0)
                throw UsageError("--tap: '" + v + "' is not PATH@SECONDS");
            o.taps.push_back({v.substr(0, at), parseSeconds("--tap", v.substr(at + 1))});
        } else if (a == "--screenshot")
            o.screenshot = path("a file");
        else if (a == "--dump")
            o.dump = path("a file");
        else if (a == "--record")
            o.record = path("a folder");
        else if (a == "--config")
            o.config = path("a file");
        else if (a == "--seed") {
            o.seed = parseCount(a, value());
            o.seeded = true;
        } else if (a == "--autoplay") {
            auto n = parseCount(a, value());
            if (n == 0 || n > 100000)
                throw UsageError("--autoplay: give a number of customers from 1 to 100000");
            o.autoplay = static_cast<int>(n);
        } else
            throw UsageError("unknown option '" + a + "' (try --help)");
    }
    return o;
}

}  // namespace curavel
