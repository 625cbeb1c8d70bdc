#include "explorer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/guarded.h"
#include "engine/platform/screen.h"
#include "game/StartCuravel.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"
#include "shell/autoplay/autoplay.h"

namespace curavel::testing {

using namespace engine;
using Sent = autoplay::Driver::Sent;

namespace {

bool pressable(Input& in, DisplayObject& o) {
    return in.hasHandler(o, PointerKind::Press) || in.hasHandler(o, PointerKind::Release) ||
           in.hasHandler(o, PointerKind::Tap);
}

// A script's time for the tick the game is at: rounded down, so the binary plays it on
// that very tick.
std::string when(const Clock& c) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", std::floor(double(c.ticks()) * 10000 / Clock::kTicksPerSecond) / 10000);
    return b;
}

// Short where that is exact, else every digit: the script must give the very same input.
std::string number(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.2f", v);
    if (std::strtod(b, nullptr) != v) std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

std::string point(Vec2 p) { return number(p.x) + "," + number(p.y); }

}  // namespace

Explorer::Explorer(Harness& h, std::uint64_t seed, const std::string& scriptFile)
    : h_(h), seed_(seed), gen_(seed), inv_(h.session(), h.driver()) {
    if (!scriptFile.empty()) script_ = std::make_unique<std::ofstream>(scriptFile);
    h_.driver().record([this](const Sent& s) { noteSent(s); });
    // Every layout's root is a view some screen shows, but for the rows and parts other
    // layouts copy in under names of their own.
    std::set<std::string> templates;
    std::function<void(const nlohmann::json&)> findTemplates = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.contains("template") && j["template"].is_string()) templates.insert(j["template"]);
            for (auto& [k, v] : j.items()) findTemplates(v);
        } else if (j.is_array()) {
            for (auto& v : j) findTemplates(v);
        }
    };
    std::map<std::string, std::string> roots;  // layout file -> its root's name
    for (auto& f : std::filesystem::directory_iterator(h_.rt().assets() / "layouts")) {
        if (f.path().extension() != ".json") continue;
        std::ifstream in(f.path());
        auto j = nlohmann::json::parse(in, nullptr, false);
        findTemplates(j);
        if (j.is_object() && j.contains("root") && j["root"].contains("name"))
            roots[f.path().stem().string()] = j["root"]["name"].get<std::string>();
    }
    for (auto& [file, name] : roots)
        if (!templates.count(file)) views_[name] = false;
}

Explorer::~Explorer() { h_.driver().record({}); }

void Explorer::fail(const std::string& what) {
    if (broken_.empty())
        broken_ = "after " + std::to_string(events_) + " events, on " + screen_ + ": " + what;
}

std::string Explorer::run(long events) {
    log_.emplace_back();
    try {
        check();
        for (long n = 0; n < events && broken_.empty(); ++n) {
            log_.emplace_back();
            if (log_.size() > kKept) log_.pop_front();
            ++events_;
            event();
            check();
            if (goOn_ && !broken_.empty()) {
                if (faults_.size() < 10) faults_.push_back(broken_);
                ++faultCount_;
                broken_.clear();
            }
        }
    } catch (const std::exception& e) {
        fail(std::string("an exception reached the loop: ") + e.what());
    }
    return broken_;
}

// ---- what is on show

void Explorer::noteViews() {
    auto& stage = h_.rt().stage();
    std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
        if (!o.present() || !o.visible() || o.alpha() <= 0) return;
        if (auto v = views_.find(o.name()); v != views_.end() && !v->second) {
            v->second = true;
            ++newViews_;
            newViewNames_.push_back(o.name());
        }
            for (auto& c : o.children()) walk(*c);
    };
    walk(stage);
}

std::vector<std::string> Explorer::viewsNeverShown() const {
    std::vector<std::string> out;
    for (auto& [name, seen] : views_)
        if (!seen) out.push_back(name);
    return out;
}

Vec2 Explorer::anyPoint() {
    std::uniform_real_distribution<double> x(1, 1023), y(1, 599);
    return {x(gen_), y(gen_)};
}

// Half the time a control on show (mostly one never pressed yet, when there is one), else
// anywhere.
Vec2 Explorer::aim() {
    if (controls_.empty() || gen_() % 2) return anyPoint();
    if (gen_() % 10) {
        std::vector<const Control*> fresh;
        for (auto& c : controls_)
            if (!pressed_.count(c.path)) fresh.push_back(&c);
        if (!fresh.empty()) return fresh[gen_() % fresh.size()]->at;
    }
    return controls_[gen_() % controls_.size()].at;
}

// Pressable and on show but out of the view or of its list, not under something else: a
// drag from the control on show nearest in the tree, by as much as brings it in (a list
// scrolls, the lobby's view moves with the finger).
bool Explorer::reveal() {
    auto& in = h_.rt().input();
    auto& stage = h_.rt().stage();
    std::set<std::string> reachable;
    for (auto& c : controls_) reachable.insert(c.path);
    std::vector<Control> wanted;
    for (auto* o : in.pressable()) {
        if (!autoplay::onStage(*o, stage)) continue;
        auto path = inv_.shortPath(*o);
        if (reachable.count(path) || pressed_.count(path) || revealTries_[path] >= 4) continue;
        auto b = o->boundsOnStage();
        if (b.empty()) continue;
        Vec2 c = b.centre();
        bool off = c.x <= 0 || c.x >= 1024 || c.y <= 0 || c.y >= 600;
        auto* hit = off ? nullptr : in.hitTest(c);
        if (off || !hit || hit->contains(*o)) wanted.push_back({o->handle(), path, c});
    }
    if (wanted.empty() || controls_.empty()) return false;
    // The same order whatever the hash map's: a seed replays exactly.
    std::sort(wanted.begin(), wanted.end(), [](auto& a, auto& b) { return a.path < b.path; });
    auto& far = wanted[gen_() % wanted.size()];
    ++revealTries_[far.path];
    auto shared = [&](const std::string& a) {
        std::size_t n = 0, parts = 0;
        while (n < a.size() && n < far.path.size() && a[n] == far.path[n]) parts += a[n++] == '/';
        return parts;
    };
    const Control* from = nullptr;
    std::size_t best = 0;
    for (auto& c : controls_)
        if (auto n = shared(c.path); n > best) best = n, from = &c;
    if (!from) return false;
    Vec2 by{std::clamp(from->at.x - far.at.x, -300.0, 300.0), std::clamp(from->at.y - far.at.y, -200.0, 200.0)};
    auto& d = h_.driver();
    d.pressAt(from->at);
    d.glide(from->at, {from->at.x + by.x, from->at.y + by.y}, 12);
    d.ticks(3);  // held still, so that nothing glides on
    d.releaseAt(d.rt().input().pointer());
    return true;
}

// ---- events

void Explorer::event() {
    auto& d = h_.driver();
    std::uniform_int_distribution<int> percent(0, 99);
    int what = percent(gen_);
    // What just came on show for the first time gets a tap, as a child's eye goes to it.
    std::vector<const Control*> curious;
    for (auto& view : newViewNames_)
        for (auto& c : controls_)
            if (!pressed_.count(c.path) && ("/" + c.path + "/").find("/" + view + "/") != std::string::npos)
                curious.push_back(&c);
    newViewNames_.clear();
    std::vector<const Control*> fresh;
    for (auto& c : controls_)
        if (!pressed_.count(c.path)) fresh.push_back(&c);
    if (!curious.empty()) {
        d.tapAt(curious[gen_() % curious.size()]->at);
    } else if (fresh.empty() && gen_() % 2 && reveal()) {
        // A control never pressed, out of sight, was dragged towards the view.
    } else if (!fresh.empty() && gen_() % (fresh.size() < 6 ? 4 : 8)) {
        // A view that still holds controls never pressed stays open: a tap beside them, Back
        // or a stretch of the autoplay would take it away before they had their turn. Now and
        // then the finger slides off instead, as when dragging the view, and mostly so in a
        // choice among many (the slots of a decoration), which keeps the others on show.
        auto at = fresh[gen_() % fresh.size()]->at;
        if (gen_() % 4 < (fresh.size() < 6 ? 3u : 1u)) {
            d.tapAt(at);
        } else {
            d.pressAt(at);
            double angle = double(gen_() % 360) * 3.14159265358979 / 180, far = 20 + double(gen_() % 60);
            d.glide(at, {at.x + far * std::cos(angle), at.y + far * std::sin(angle)}, 8);
            d.releaseAt(d.rt().input().pointer());
        }
    } else if (what < 45) {
        d.tapAt(aim());
    } else if (what < 55) {
        auto p = aim();
        d.pressAt(p);
        d.ticks(1 + int(gen_() % 80));
        d.releaseAt(p);
    } else if (what < 68) {
        auto from = aim();
        d.pressAt(from);
        for (int legs = 1 + int(gen_() % 3); legs > 0; --legs) {
            auto to = gen_() % 3 ? anyPoint() : aim();
            d.glide(d.rt().input().pointer(), to, 8 + double(gen_() % 30));
        }
        d.releaseAt(d.rt().input().pointer());
    } else if (what < 73) {
        d.pinch(0.6 + double(gen_() % 100) / 100, aim());
        d.tick();
    } else if (what < 78) {
        d.back();
        d.tick();
    } else if (what < 80) {
        d.lifecycle(false);
        d.ticks(1 + int(gen_() % 100));
        d.lifecycle(true);
    } else if (what < 88) {
        d.ticks(1 + int(gen_() % 400));
    } else if (what == 88 && gen_() % 2 == 0) {
        autoplayStretch(gen_() % 3 != 0);
    } else {
        d.tapAt(aim());
    }
    d.ticks(1 + int(gen_() % 20));
}

// The autoplay takes the game on from wherever it stands: customers paid, coins earned,
// levels gained, which the random input alone seldom gets to.
// `toLevel`: only until the customer's level starts, where the random input goes on.
void Explorer::autoplayStretch(bool toLevel) {
    auto* title = h_.shell() ? h_.shell()->title() : nullptr;
    if (!title) return;
    int started = title->levelsStarted();
    autoplay::Limits limits;
    limits.maxSeconds = h_.rt().clock().nowSeconds() + 900;
    limits.afterTick = [this] { check(false); };
    // Left at its start or somewhere along it, rows open.
    // A view met for the first time is handed to the random input too.
    std::int64_t stay = std::int64_t(gen_() % 3000), inLevel = 0;
    long views = newViews_;
    limits.stop = [this, title, started, toLevel, stay, views, &inLevel] {
        if (toLevel && title->levelsStarted() > started && title->level()) ++inLevel;
        return !broken_.empty() || inLevel > stay || newViews_ > views;
    };
    auto s = autoplay::play(h_.session(), h_.driver(), 1, limits);
    // The solvers start a level's phases from their beginning: one the random input has
    // taken halfway can leave them waiting. The random input goes on from there.
    if (s.verdict == autoplay::Verdict::Stuck || s.verdict == autoplay::Verdict::OutOfTime)
        autoplayStuck_.push_back("after " + std::to_string(events_) + " events: " + s.where);
}

void Explorer::noteSent(const Sent& s) {
    auto& c = h_.rt().clock();
    std::string line = when(c) + " ";
    switch (s.kind) {
        case Sent::Kind::Press:
            line += "press " + point(s.at);
            break;
        case Sent::Kind::Move:
            line += "move " + point(s.at);
            break;
        case Sent::Kind::Release:
            line += "release " + point(s.at);
            break;
        case Sent::Kind::Pinch:
            line += "pinch " + number(s.factor) + " " + point(s.at);
            break;
        case Sent::Kind::Back:
            line += "key Escape";
            break;
        case Sent::Kind::Background:
            line += "background";
            break;
        case Sent::Kind::Foreground:
            line += "foreground";
            break;
    }
    if (log_.empty()) log_.emplace_back();
    log_.back().push_back(line);
    if (script_) *script_ << line << '\n';
    if (s.kind != Sent::Kind::Press) return;
    // Every control the press lands on counts as pressed on the screen on show.
    auto& in = h_.rt().input();
    std::string prefix;
    if (auto* root = h_.shell() ? h_.shell()->gameRoot() : nullptr) prefix = root->path() + "/";
    auto& screen = screens_[inv_.screenOnShow()];
    for (auto* o = in.hitTest(s.at); o; o = o->parent()) {
        if (!pressable(in, *o)) continue;
        std::string path = o->path();
        if (!prefix.empty() && path.rfind(prefix, 0) == 0) path.erase(0, prefix.size());
        screen.pressed.insert(path);
        screen.shown.insert(path);
        pressed_.insert(path);
    }
}

// ---- what must hold after every event

void Explorer::check(bool counted) {
    for (auto& what : inv_.check()) fail(what);
    controls_ = inv_.controls();
    screen_ = inv_.screen();
    noteViews();
    // What the autoplay meets on its way is not the explorer's to press.
    if (!counted) return;
    auto& screen = screens_[screen_];
    ++screen.events;
    for (auto& c : controls_) {
        screen.shown.insert(c.path);
        ++checksShown_[c.path];
    }
}

// ---- reports

nlohmann::json Explorer::coverage() const {
    nlohmann::json screens = nlohmann::json::object(), seen = nlohmann::json::array();
    for (auto& [name, s] : screens_) screens[name] = {{"shown", s.shown}, {"pressed", s.pressed}, {"events", s.events}};
    for (auto& [name, shown] : views_)
        if (shown) seen.push_back(name);
    return {{"screens", screens}, {"pressed", pressed_}, {"popUps", inv_.popUps()},
            {"checksShown", checksShown_}, {"viewsShown", seen}, {"events", events_}};
}

void Explorer::addCoverage(const nlohmann::json& j) {
    for (auto& [name, s] : j.at("screens").items()) {
        auto& mine = screens_[name];
        for (auto& c : s.at("shown")) mine.shown.insert(c.get<std::string>());
        for (auto& c : s.at("pressed")) mine.pressed.insert(c.get<std::string>());
        mine.events += s.at("events").get<long>();
    }
    for (auto& c : j.at("pressed")) pressed_.insert(c.get<std::string>());
    for (auto& c : j.at("popUps")) inv_.learnPopUps({c.get<std::string>()});
    for (auto& [c, n] : j.at("checksShown").items()) checksShown_[c] += n.get<long>();
    for (auto& v : j.at("viewsShown")) views_[v.get<std::string>()] = true;
    events_ += j.at("events").get<long>();
}

// A control counts once, pressed wherever it was pressed. One on show at a single check
// only (a grown-up's gate that the first wrong digit shuts) left one chance to press it:
// it is listed, not counted.
double Explorer::pressedShare() const {
    std::size_t shown = 0, pressed = 0;
    for (auto& [c, n] : checksShown_)
        if (n > 1 || pressed_.count(c)) ++shown, pressed += pressed_.count(c);
    return shown ? double(pressed) / double(shown) : 0;
}

std::string Explorer::coverageTable() const {
    std::ostringstream out;
    char b[512];
    std::snprintf(b, sizeof b, "%-60s %8s %8s %6s %9s\n", "screen", "shown", "pressed", "share", "events");
    out << b;
    std::set<std::string> all;
    for (auto& [name, s] : screens_) {
        std::size_t p = 0;
        for (auto& c : s.shown) p += pressed_.count(c);
        all.insert(s.shown.begin(), s.shown.end());
        std::snprintf(b, sizeof b, "%-60s %8zu %8zu %5.1f%% %9ld\n", name.c_str(), s.shown.size(), p,
                      s.shown.empty() ? 100.0 : 100.0 * double(p) / double(s.shown.size()), s.events);
        out << b;
    }
    std::size_t pressed = 0, fleeting = 0;
    for (auto& c : all) pressed += pressed_.count(c);
    for (auto& [c, n] : checksShown_) fleeting += n == 1 && !pressed_.count(c);
    std::snprintf(b, sizeof b, "%-60s %8zu %8zu %5.1f%% %9ld\n", "all (each control once)", all.size(), pressed,
                  100.0 * double(pressed) / double(std::max<std::size_t>(1, all.size())), events_);
    out << b;
    std::snprintf(b, sizeof b, "%-60s %8zu %8zu %5.1f%%\n", "  leaving out those on show at one check only", all.size() - fleeting,
                  pressed, 100.0 * pressedShare());
    out << b;
    std::string popUps;
    for (auto& p : inv_.popUps()) popUps += " " + p;
    std::snprintf(b, sizeof b, "taken for pop-ups (alone in taking input):%s\n", popUps.c_str());
    out << b;
    return out.str();
}

std::string Explorer::missed() const {
    std::string out;
    for (auto& [name, s] : screens_)
        for (auto& c : s.shown)
            if (!pressed_.count(c))
                out += "  " + name + ": " + c + " (on show at " + std::to_string(checksShown_.at(c)) + " checks)\n";
    return out;
}

// A long drag or a stretch of the autoplay shows its first and last steps.
std::string Explorer::lastEvents(std::size_t n) const {
    std::string out;
    for (std::size_t i = log_.size() > n ? log_.size() - n : 0; i < log_.size(); ++i) {
        auto& e = log_[i];
        for (std::size_t k = 0; k < e.size(); ++k) {
            if (e.size() > 12 && k == 4) {
                out += "# ... " + std::to_string(e.size() - 8) + " steps more\n";
                k = e.size() - 4;
            }
            out += e[k] + "\n";
        }
    }
    return out;
}

std::string Explorer::failureReport(const std::string& what, const std::string& file, const std::string& record,
                                    const std::map<std::string, std::string>& settings) {
    std::string env;
    for (auto& [k, v] : settings) {
        env += "CURAVEL_";
        for (char c : k) env += char(std::toupper(static_cast<unsigned char>(c)));
        env += "=" + v + " ";
    }
    if (script_) script_->flush();
    return "explorer seed " + std::to_string(seed_) + " " + what + "\nthe last 50 events:\n" + lastEvents(50) +
           "the whole run, played by the binary (on a copy of the record folder as it started):\n"
           "  " + env + CURAVEL_BINARY " --headless --record " + record + " --seed " +
           std::to_string(seed_) + " --date 2026-01-01 --input " + file + "\n";
}

}  // namespace curavel::testing
