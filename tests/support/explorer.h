#pragma once
// Explores the whole game through a child's input: taps on the controls on show as often as
// on random points, presses, drags, pinches, Back, going to the background, and now and then
// a stretch of the autoplay to move the game on. It checks the game after every event and
// keeps what it sent as an --input script.
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "shell/autoplay/invariants.h"

namespace curavel::testing {

class Explorer {
public:
    // What it sends goes to `scriptFile` as an --input script (none when empty).
    Explorer(Harness& h, std::uint64_t seed, const std::string& scriptFile = {});
    ~Explorer();

    // Plays up to `events` events; stops at the first broken rule or escaped exception.
    // Returns what broke, empty if nothing did.
    std::string run(long events);
    // A long run may go on past what broke: the first ten are kept, the rest counted.
    void goOn() { goOn_ = true; }
    const std::vector<std::string>& faults() const { return faults_; }
    long faultCount() const { return faultCount_; }
    long events() const { return events_; }
    // Where a stretch of the autoplay could not go on (not the game's fault by itself).
    const std::vector<std::string>& autoplayStuck() const { return autoplayStuck_; }

    struct Screen {
        std::set<std::string> shown, pressed;  // controls, by path below the game's root
        long events = 0;
    };
    // By what was on show: the root's view and the pop-up or panel over it.
    const std::map<std::string, Screen>& screens() const { return screens_; }
    // Controls pressed over controls shown, all screens together.
    double pressedShare() const;
    std::string coverageTable() const;
    // The controls shown somewhere and never pressed there.
    std::string missed() const;

    // Views (the roots of the layouts) never on show so far.
    std::vector<std::string> viewsNeverShown() const;
    // What a run reached, to keep in a file: runs in other processes merge into one table.
    nlohmann::json coverage() const;
    void addCoverage(const nlohmann::json& j);

    // The last `n` events of the script, to read (n <= 50).
    std::string lastEvents(std::size_t n) const;
    // The seed, the last 50 events, and how to play the whole run with the binary (the
    // script written to `file`, the record the run started on in the folder `record`, the
    // game's settings as environment variables).
    std::string failureReport(const std::string& what, const std::string& file, const std::string& record,
                              const std::map<std::string, std::string>& settings);

private:
    using Control = autoplay::Invariants::Control;
    void event();
    void check(bool counted = true);
    void noteViews();
    bool reveal();
    engine::Vec2 anyPoint();
    engine::Vec2 aim();
    void noteSent(const autoplay::Driver::Sent& s);
    void autoplayStretch(bool toLevel);
    void fail(const std::string& what);

    Harness& h_;
    std::uint64_t seed_;
    std::mt19937_64 gen_;
    long events_ = 0;
    autoplay::Invariants inv_;
    std::string broken_;
    bool goOn_ = false;
    std::vector<std::string> faults_;
    long faultCount_ = 0;
    std::map<std::string, Screen> screens_;
    std::string screen_;
    std::vector<Control> controls_;
    std::set<std::string> pressed_;
    std::map<std::string, int> revealTries_;
    std::vector<std::string> autoplayStuck_;
    std::map<std::string, long> checksShown_;
    long newViews_ = 0;
    std::vector<std::string> newViewNames_;
    std::map<std::string, bool> views_;
    // Script lines of the last events, and the whole script as it is written.
    static constexpr std::size_t kKept = 60;
    std::deque<std::vector<std::string>> log_;
    std::unique_ptr<std::ofstream> script_;
};

}  // namespace curavel::testing
