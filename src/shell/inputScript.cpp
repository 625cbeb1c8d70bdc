/*
 * Turns the text of --tap, --drag and input scripts into InputStep values. Each route checks
 * targets with target() and times with parseSeconds(), and a mistake is thrown as a UsageError
 * that names the option or the script's line. Targets remain text: a point is checked for its form
 * and a path is not looked up, so an unknown object passes here. Steps keep the order in which
 * they were written, with no sorting by time.
 */
#include "shell/inputScript.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "shell/options.h"

namespace curavel {

namespace {

// "x,y" or an instance path; a path may not be empty. Instance names hold no commas, so
// anything with one is meant as a point and must be one ("nan,nan" is not).
std::string target(const std::string& what, const std::string& v) {
    if (v.empty()) throw UsageError(what + ": an object path or x,y is missing");
    // "512,300" passes as a point and "popSettings/btX" as a path, while "512," is refused because
    // its second half is empty.
    if (v.find(',') != std::string::npos && !stagePoint(v))
        throw UsageError(what + ": '" + v + "' is not a stage point x,y");
    return v;
}

// Splits "A@S" at the last '@'; mistakes quote `whole`, what the user typed.
std::pair<std::string, double> at(const std::string& opt, const std::string& v, const std::string& whole,
                                  const char* shape) {
    // Searching from the end lets a path hold an '@' of its own: "a@b@2" gives "a@b" and 2. "@2"
    // is refused here, and "a@" fails in parseSeconds() on the empty time.
    auto a = v.rfind('@');
    if (a == std::string::npos || a == 0) throw UsageError(opt + ": '" + whole + "' is not " + shape);
    return {v.substr(0, a), parseSeconds(opt, v.substr(a + 1))};
}

}  // namespace

std::optional<std::pair<double, double>> stagePoint(const std::string& v) {
    auto comma = v.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto num = [](std::string_view t, double& d) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 16000
        // The browser build's library has no from_chars for doubles: the same rules by hand
        // (no leading space or plus sign, the whole text a number).
        if (t.empty() || std::isspace(static_cast<unsigned char>(t[0])) || t[0] == '+') return false;
        // strtod needs a terminated string, which a view into the middle of the text is not.
        const std::string text(t);
        char* end = nullptr;
        d = std::strtod(text.c_str(), &end);
        return end == text.c_str() + text.size() && std::isfinite(d);
#else
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
        // The end check refuses "12px", which would otherwise read as 12; isfinite refuses "inf"
        // and "nan", which from_chars accepts.
        return ec == std::errc() && p == t.data() + t.size() && std::isfinite(d);
#endif
    };
    std::string_view s(v);
    std::pair<double, double> p;
    // The split is at the first comma, so "1,2,3" fails on its second half, "2,3".
    if (!num(s.substr(0, comma), p.first) || !num(s.substr(comma + 1), p.second)) return std::nullopt;
    return p;
}

InputStep parseTap(const std::string& v) {
    auto [path, s] = at("--tap", v, v, "PATH@SECONDS");
    InputStep step;
    step.kind = InputStep::Kind::Tap;
    step.target = target("--tap", path);
    step.seconds = s;
    return step;
}

InputStep parseDrag(const std::string& v) {
    auto dots = v.find("..");
    if (dots == std::string::npos) throw UsageError("--drag: '" + v + "' is not FROM@S1..TO@S2");
    auto [from, s1] = at("--drag", v.substr(0, dots), v, "FROM@S1..TO@S2");
    auto [to, s2] = at("--drag", v.substr(dots + 2), v, "FROM@S1..TO@S2");
    // Equal times are allowed, so a drag may be pressed and released at the same moment.
    if (s2 < s1) throw UsageError("--drag: '" + v + "' ends before it starts");
    InputStep step;
    step.kind = InputStep::Kind::Drag;
    step.target = target("--drag", from);
    step.seconds = s1;
    step.to = target("--drag", to);
    step.endSeconds = s2;
    return step;
}

namespace {

// One script line's words after the time: the step they make, or UsageError naming `where`.
InputStep parseStep(const std::string& where, const std::string& verb, const std::string& a,
                    const std::string& b) {
    using K = InputStep::Kind;
    // `seconds` is left at 0 here; parseInputScript() fills it in afterwards.
    InputStep s;
    auto noMore = [&](const std::string& w) {
        if (!w.empty()) throw UsageError(where + ": too much on the line ('" + w + "')");
    };
    if (verb == "press" || verb == "move" || verb == "release" || verb == "tap") {
        // The outer test admits just four verbs, so the last arm can only be a tap.
        s.kind = verb == "press"     ? K::Press
                 : verb == "move"    ? K::Move
                 : verb == "release" ? K::Release
                                     : K::Tap;
        s.target = target(where, a);
        noMore(b);
    } else if (verb == "pinch") {
        s.kind = K::Pinch;
        std::size_t used = 0;
        try {
            s.factor = std::stod(a, &used);
        } catch (const std::exception&) {
            // stod throws when there is no number or it is out of range; zero characters used then
            // fails the test below.
            used = 0;
        }
        // Both limits are exclusive, and the negated comparison also refuses nan. "1.2x" fails
        // because 3 of its 4 characters were used.
        if (a.empty() || used != a.size() || !(s.factor > 0.05 && s.factor < 20))
            throw UsageError(where + ": pinch needs a zoom factor such as 1.2, not '" + a + "'");
        // The default is the middle of the 1024x600 stage.
        s.target = b.empty() ? "512,300" : target(where, b);
    } else if (verb == "key") {
        s.kind = K::Key;
        if (a != "Escape" && a != "Back")
            throw UsageError(where + ": key is Escape or Back, not '" + a + "'");
        s.key = a;
        noMore(b);
    } else if (verb == "background" || verb == "foreground") {
        s.kind = verb == "background" ? K::Background : K::Foreground;
        // Words are filled in order, so an empty `a` means that `b` is empty as well.
        noMore(a);
    } else {
        throw UsageError(where + ": '" + verb +
                         "' is not press, move, release, tap, pinch, key, background or foreground");
    }
    return s;
}

}  // namespace

std::vector<InputStep> parseInputScript(std::istream& in, const std::string& name) {
    std::vector<InputStep> steps;
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the file. The
    // loop ends alike at the end of the file and on a read error; the caller tells them apart with
    // bad().
    for (int n = 1; std::getline(in, line); ++n) {
        std::string where = name + ":" + std::to_string(n);
        // Cuts at the first '#' anywhere on the line, so a target cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string time, verb, a, b, extra;
        if (!(words >> time)) continue;
        // Missing words stay empty and are left for parseStep() to judge.
        words >> verb >> a >> b >> extra;
        if (!extra.empty()) throw UsageError(where + ": too much on the line ('" + extra + "')");
        double seconds = parseSeconds(where, time);
        steps.push_back(parseStep(where, verb, a, b));
        steps.back().seconds = seconds;
    }
    return steps;
}

}  // namespace curavel
