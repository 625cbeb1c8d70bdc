#include "shell/Main.h"

#include "game/StartCuravel.h"
#include "shell/game.h"

#include <cmath>

namespace curavel {

using namespace engine;

// Enough pictures per tick to load quickly while the percentage still visibly moves.
constexpr std::size_t kBytesPerTick = 1 << 20;

Main::Main(Game& game) : Screen(game.rt()), game_(game) {}

Main::~Main() { title_.reset(); }

void Main::init() {
    rt().platform().setKeepAwake(true);
    rt().onLifecycle(scope(), [this](bool fg) { fg ? activate() : deactivate(); });
    view_ = rt().layouts().build("loading");
    for (auto& name : rt().layouts().artNames()) rt().art().loadPicture(name);
    rt().stage().addChild(view_);
    adopt(view_);
    _txtProcent = &view_->at("_txtProcent");
    _main = DisplayObject::create("_main");
    view_->addChild(_main);

    // Parse every layout first: a broken one stops the start here, naming its file.
    rt().layouts().checkAll();
    for (auto& name : rt().layouts().artNames()) {
        queue_.push_back(name);
        totalBytes_ += rt().art().fileBytes(name);
    }
    progressLoad(0, totalBytes_);
    everyTick([this] { loadStep(); });
}

void Main::loadStep() {
    if (loaded_) return;
    std::size_t budget = 0;
    while (next_ < queue_.size() && budget < kBytesPerTick) {
        std::size_t n = rt().art().loadPicture(queue_[next_++]);
        budget += n;
        loadedBytes_ += n;
    }
    progressLoad(loadedBytes_, totalBytes_);
    if (next_ >= queue_.size()) showGame();
}

void Main::progressLoad(std::size_t loaded, std::size_t total) {
    int pct = total == 0 ? 100 : static_cast<int>(std::floor(double(loaded) / double(total) * 100));
    _txtProcent->setText(std::to_string(pct) + "%");
}

void Main::showGame() {
    loaded_ = true;
    gameRoot_ = rt().layouts().build("title");
    _main->addChild(gameRoot_);
    title_ = std::make_unique<StartCuravel>(game_, *gameRoot_);
    title_->addStage();
}

void Main::activate() {
    rt().audio().setMasterVolume(1);
    rt().platform().setKeepAwake(true);
}

void Main::deactivate() {
    rt().platform().setKeepAwake(false);
    rt().audio().setMasterVolume(0);
}

}  // namespace curavel
