#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/screen.h"

namespace curavel {

class Game;
class StartCuravel;
class moregamesVornAs;

// The shell: shows the load percentage while the game's layouts, sounds and title pictures
// load, then the game module's root on top; mutes everything in the background. Later
// screens that take a while to load show the same loading screen.
class Main : public engine::Screen {
public:
    // Where the checks of the other layouts and the sounds' decoding go: before the title,
    // or in the title's ticks (a page, whose child should not wait for them), finished
    // behind the loading screen by a Play tap that comes first.
    enum class Start { AllFirst, TitleFirst };

    explicit Main(Game& game);
    ~Main() override;
    void init(Start start = Start::AllFirst);
    void progressLoad(std::size_t loaded, std::size_t total);
    void activate();
    void deactivate();

    bool loaded() const { return loaded_; }
    engine::DisplayObject* gameRoot() { return gameRoot_.get(); }
    StartCuravel* title() { return title_.get(); }

private:
    bool loadStep(std::int64_t untilNs);
    std::size_t restBytes();
    std::size_t restStep();
    void restInTicks();
    bool finishRest();
    void showProgress();
    void showLoading(const engine::Runtime::Loading& l);
    void showGame();

    Game& game_;
    engine::DisplayPtr view_;  // the shell's own content
    engine::DisplayRef _txtProcent;
    engine::DisplayPtr _main;   // receives the game module
    engine::DisplayPtr cover_;  // the loading screen drawn while pictures decode
    engine::DisplayPtr gameRoot_;
    std::unique_ptr<StartCuravel> title_;
    std::unique_ptr<moregamesVornAs> moreGames_;
    std::vector<std::string> layouts_;
    std::size_t nextLayout_ = 0, loadedBytes_ = 0, totalBytes_ = 0, pictureBytes_ = 0, restDone_ = 0, restTotal_ = 0;
    bool filesReleased_ = false, attached_ = false, loaded_ = false, restLeft_ = false, restLoading_ = false;
    Start start_ = Start::AllFirst;
    engine::Scope rest_;  // the title's ticks' share of the start
};

}  // namespace curavel
