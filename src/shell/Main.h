#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/screen.h"

namespace curavel {

class Game;
class StartCuravel;

// The shell: shows the load percentage while the game's art loads, then the game
// module's root on top; mutes everything in the background.
class Main : public engine::Screen {
public:
    explicit Main(Game& game);
    ~Main() override;
    void init();
    void progressLoad(std::size_t loaded, std::size_t total);
    void activate();
    void deactivate();

    bool loaded() const { return loaded_; }
    engine::DisplayObject* gameRoot() { return gameRoot_.get(); }
    StartCuravel* title() { return title_.get(); }

private:
    void loadStep();
    static void collectArt(const engine::DisplayObject& o, std::set<std::string>& into);
    static void collectTitleArt(const engine::DisplayObject& root, std::set<std::string>& into);
    void showGame();

    Game& game_;
    engine::DisplayPtr view_;  // the shell's own content
    engine::DisplayRef _txtProcent;
    engine::DisplayPtr _main;  // receives the game module
    engine::DisplayPtr gameRoot_;
    std::unique_ptr<StartCuravel> title_;
    std::vector<std::string> queue_;
    std::size_t next_ = 0, foreground_ = 0, loadedBytes_ = 0, totalBytes_ = 0;
    bool loaded_ = false;
};

}  // namespace curavel
