/*
 * Checks a link, asks for random digits on a keypad and hands the link to the platform once they
 * are typed. openLink stores the link, then goes through ask, key and open, or straight to open
 * when the setting turns the question off. Key handlers, Back and the timeout share the scope
 * asking_, so cancelling it ends the whole question. Endings that start in a tap or Back are
 * deferred, so the view is not removed inside its own handler.
 */
#include "reusables/grownUpGate.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace curavel {

using namespace engine;

namespace {
const char* const kWords[10] = {"zero", "one", "two",   "three", "four",
                                "five", "six", "seven", "eight", "nine"};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

bool storeLinkAllowed(const std::string& url) {
    auto sep = url.find("://");
    if (sep == std::string::npos || sep + 3 >= url.size()) return false;
    std::string scheme = lower(url.substr(0, sep));
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    // Taking unsigned char matters: as negative chars, bytes above 127 would count as control
    // characters.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

grownUpGate::grownUpGate(Runtime& rt) : rt_(rt) {}

grownUpGate::~grownUpGate() { close(); }

bool grownUpGate::wanted(const Settings& settings) {
    auto v = settings.get("grown_up_gate");
    // An unset, empty or unknown value keeps the gate.
    if (!v) return true;
    std::string s = lower(*v);
    return s != "false" && s != "0" && s != "no" && s != "off";
}

void grownUpGate::openLink(const std::string& url) {
    if (!storeLinkAllowed(url)) {
        // Shown only the start, so a long or odd link cannot fill the log.
        if (rt_.settings().flag("debug_log")) std::cerr << "link refused: " << url.substr(0, 40) << '\n';
        return;
    }
    url_ = url;
    if (!wanted(rt_.settings())) {
        open();
        return;
    }
    close();
    ask();
}

void grownUpGate::ask() {
    view_ = rt_.layouts().build("grown_up_gate");
    digits_.clear();
    typed_.clear();
    std::string words;
    for (int i = 0; i < kDigits; ++i) {
        // A draw of 0.72 gives 7; min keeps the digit at 9 should the draw reach 1.
        int d = std::min(9, static_cast<int>(rt_.rng().uniform() * 10));
        digits_ += static_cast<char>('0' + d);
        words += (i ? " " : "") + std::string(kWords[d]);
    }
    view_->at("txtWords").setText(words);
    view_->at("txtTyped").setText(shownTyped());
    auto& in = rt_.input();
    for (int d = 0; d < 10; ++d) {
        auto& b = view_->at("bt_" + std::to_string(d));
        b.setHandCursor(true);
        in.on(b, PointerKind::Over, asking_, [](const PointerEvent& e) { e.current->gotoAndStop(2); });
        in.on(b, PointerKind::Out, asking_, [](const PointerEvent& e) { e.current->gotoAndStop(1); });
        in.on(b, PointerKind::Tap, asking_, [this, d](const PointerEvent&) { key(d); });
    }
    auto& x = view_->at("btX");
    x.setHandCursor(true);
    in.on(x, PointerKind::Tap, asking_,
          [this](const PointerEvent&) { rt_.defer(asking_, [this] { close(); }); });
    in.onBack(asking_, [this] {
        rt_.defer(asking_, [this] { close(); });
        return true;
    });
    // Counted from the asking; taps do not extend it.
    rt_.timers().after(kTimeoutMs, asking_, [this] { close(); });
    rt_.stage().addChild(view_);
}

void grownUpGate::key(int digit) {
    if (!view_ || typed_.size() >= digits_.size()) return;
    typed_ += static_cast<char>('0' + digit);
    // Checked at each tap: for 725, typing 7 and then 3 closes at the second.
    if (typed_.back() != digits_[typed_.size() - 1]) {
        // One wrong digit and the door stays shut; no key counts meanwhile.
        asking_.cancelAll();
        // Deferred after cancelAll, on the same scope; the other way round the cancel would take
        // this close with it.
        rt_.defer(asking_, [this] { close(); });
        return;
    }
    view_->at("txtTyped").setText(shownTyped());
    if (typed_ == digits_) {
        asking_.cancelAll();
        rt_.defer(asking_, [this] { open(); });
    }
}

// What was typed so far, the rest as gaps: "7  2  _".
std::string grownUpGate::shownTyped() const {
    std::string shown;
    for (std::size_t i = 0; i < digits_.size(); ++i)
        shown += (i ? "  " : "") + std::string(1, i < typed_.size() ? typed_[i] : '_');
    return shown;
}

void grownUpGate::close() {
    asking_.cancelAll();
    if (view_) view_->removeFromParent();
    view_.reset();
}

void grownUpGate::open() {
    // close() leaves url_ alone, so the link outlives the view and is cleared only after it was
    // handed over.
    close();
    if (!url_.empty()) rt_.platform().openUrl(url_);
    url_.clear();
}

}  // namespace curavel
