/*
 * Turns the argument list into Options, or throws a UsageError at the first mistake.
 * parseOptions() walks the arguments once from left to right and passes their values to small
 * parsers, which refuse a text with anything left over. Script files are read during that walk, so
 * steps from --tap, --drag and --input gather in one list in command-line order. A rule that spans
 * two options is checked after the walk.
 */
#include "shell/options.h"

#include <charconv>
#include <fstream>

namespace curavel {

double parseSeconds(const std::string& opt, const std::string& v) {
    std::size_t used = 0;
    double d = 0;
    try {
        d = std::stod(v, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // "2s" is refused because only 1 of its 2 characters was used. Writing !(d >= 0) catches nan,
    // which d < 0 would let through, and the upper limit also shuts out infinity.
    if (v.empty() || used != v.size() || !(d >= 0) || d > 1e7)
        throw UsageError(opt + ": '" + v + "' is not a number of seconds");
    return d;
}

std::int64_t parseDate(const std::string& what, const std::string& v) {
    // Ten characters, with dashes at positions 4 and 7 and digits elsewhere. Once this holds, the
    // stoi calls below cannot throw; when it fails they are skipped and the parts stay 0.
    bool shape = v.size() == 10;
    for (std::size_t i = 0; shape && i < v.size(); ++i)
        shape = (i == 4 || i == 7) ? v[i] == '-' : (v[i] >= '0' && v[i] <= '9');
    int y = shape ? std::stoi(v.substr(0, 4)) : 0, m = shape ? std::stoi(v.substr(5, 2)) : 0,
        d = shape ? std::stoi(v.substr(8, 2)) : 0;
    // February has 29 here; the separate leap test below refuses that day in other years.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month's range is tested before days[m - 1] is read, so the order of these conditions
    // keeps the index in bounds.
    if (!shape || y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days[m - 1] ||
        (m == 2 && d == 29 && !leap))
        throw UsageError(what + ": '" + v + "' is not a date YYYY-MM-DD");
    // Days since 1970-01-01 of a proleptic Gregorian date.
    int yy = m <= 2 ? y - 1 : y;
    // Years are counted from March, which puts the leap day at the very end: January and February
    // belong to the year before. An era is 400 such years, or 146097 days.
    int era = yy / 400, yoe = yy - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May.
    int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 itself the era is
    // 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    std::int64_t day = std::int64_t(era) * 146097 + doe - 719468;
    return day * 86'400'000;
}

namespace {

// from_chars takes no sign or leading space for an unsigned number, so "-5", "+5" and " 5" are
// refused, as are an empty text and a value beyond 64 bits.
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
           "  --tap PATH@SECONDS    tap the centre of an object at that simulated time (repeatable);\n"
           "                        PATH is any ending of whole instance names (popSettings/btX) of\n"
           "                        an object on show, or a stage point x,y\n"
           "  --drag FROM@S1..TO@S2 press at FROM at S1, move one step a tick, release at TO at S2\n"
           "  --input FILE          a script of timed input, one step a line (see README):\n"
           "                        SECONDS press|move|release|tap TARGET, SECONDS pinch FACTOR [TARGET],\n"
           "                        SECONDS key Escape|Back\n"
           "  --screenshot FILE     write the 1024x600 stage as PNG when the run ends\n"
           "  --dump FILE           write the display tree as JSON when the run ends\n"
           "  --trace FILE          append a line per save (the keys written), per change shown and\n"
           "                        per moment a kill hurts most, each written out at once\n"
           "  --record DIR          folder of the save record (default: the per-user data folder)\n"
           "  --config FILE         settings file (JSON); CURAVEL_<KEY> variables override it\n"
           "  --seed N              seed of the random numbers only: the same seed, date and input\n"
           "                        give the same run tick for tick\n"
           "  --date YYYY-MM-DD     the day the run starts on (00:00 UTC); default: now\n"
           "  --autoplay N          play N customers through input alone, answering every pop-up, and\n"
           "                        print a summary; --run-for is then its simulated-time limit\n"
           "                        (default 300 s a customer); a stuck game exits 1 saying where\n"
           "  --fullscreen          fill the screen\n"
           "  --help                this list\n"
           "SIGTERM and SIGINT end a run at the next tick, after saving (exit 128 + the signal).\n";
}

// A repeated option with a single value keeps the last one given, whereas input steps add up.
Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound to the option's own element, so messages still name the option after value() has
        // moved `i` on.
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one that begins with dashes, and
        // steps `i` past it so the loop does not read it as an option.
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
        else if (a == "--tap")
            o.input.push_back(parseTap(value()));
        else if (a == "--drag")
            o.input.push_back(parseDrag(value()));
        else if (a == "--input") {
            std::string file = value();
            std::error_code ec;
            // Some systems open a folder as a stream and fail only on reading, so this is asked
            // first to give a clear message.
            if (std::filesystem::is_directory(file, ec))
                throw UsageError("--input: '" + file + "' is a folder, not a script");
            std::ifstream in(file);
            if (!in) throw UsageError("--input: cannot read '" + file + "'");
            for (auto& s : parseInputScript(in, file)) o.input.push_back(std::move(s));
            // Parsing ends quietly on a read error as it does at the end of the file; without this
            // test a script cut short would run as if it were whole.
            if (in.bad()) throw UsageError("--input: cannot read '" + file + "' to its end");
        } else if (a == "--date")
            o.dateMs = parseDate(a, value());
        else if (a == "--screenshot")
            o.screenshot = path("a file");
        else if (a == "--dump")
            o.dump = path("a file");
        else if (a == "--trace")
            o.trace = path("a file");
        else if (a == "--record")
            o.record = path("a folder");
        else if (a == "--config")
            o.config = path("a file");
        else if (a == "--seed") {
            o.seed = parseCount(a, value());
            // A flag of its own, because 0 is a valid seed and cannot stand for "none given".
            o.seeded = true;
        } else if (a == "--autoplay") {
            auto n = parseCount(a, value());
            // Checked while still 64 bits wide, so the cast to int below cannot lose anything.
            if (n == 0 || n > 100000)
                throw UsageError("--autoplay: give a number of customers from 1 to 100000");
            o.autoplay = static_cast<int>(n);
        } else if (a == "--autoplay-days") {
            auto n = parseCount(a, value());
            if (n > 100000) throw UsageError("--autoplay-days: give a number of days from 0 to 100000");
            o.autoplayDays = static_cast<int>(n);
        } else
            throw UsageError("unknown option '" + a + "' (try --help)");
    }
    // Waits until the loop is over so that the two options may come in either order. A value of 0
    // days counts as not given.
    if (o.autoplayDays && !o.autoplay) throw UsageError("--autoplay-days goes with --autoplay");
    return o;
}

}  // namespace curavel
