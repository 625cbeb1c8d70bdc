#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/runtime.h"

namespace curavel {

// Only http, https and the store's own "market" links, with nothing odd in them.
bool storeLinkAllowed(const std::string& url);

// The one door out of the game: every link (the store page, promotions, more games) opens
// through openLink. First a grown-up taps, on a keypad, the digits of a number written out
// in words ("seven two five"): a child who cannot read passes it by chance once in a
// thousand tries, a grown-up at once. A wrong digit, the close button, Back or kTimeoutMs
// without finishing close it, and nothing opens. The setting "grown_up_gate" set to false
// (or 0, no, off) lets links through without asking.
class grownUpGate {
public:
    static constexpr std::int64_t kTimeoutMs = 10000;
    static constexpr int kDigits = 3;

    explicit grownUpGate(engine::Runtime& rt);
    ~grownUpGate();
    grownUpGate(const grownUpGate&) = delete;
    grownUpGate& operator=(const grownUpGate&) = delete;

    static bool wanted(const engine::Settings& settings);
    // Opens `url` in the system's handler once the gate is passed; a link that is not
    // allowed never opens. A gate already up is asked again for the newer link.
    void openLink(const std::string& url);
    // The gate while it is up.
    engine::DisplayObject* view() const { return view_.get(); }

private:
    void ask();
    void key(int digit);
    void close();
    void open();
    std::string shownTyped() const;

    engine::Runtime& rt_;
    engine::Scope asking_;
    engine::DisplayPtr view_;
    std::string url_, digits_, typed_;
};

}  // namespace curavel
