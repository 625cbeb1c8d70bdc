#include "shell/Main.h"

#include <algorithm>
#include <cmath>

#include "game/StartCuravel.h"
#include "reusables/Game.h"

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
    _txtProcent = view_->at("_txtProcent");
    _main = DisplayObject::create("_main");
    view_->addChild(_main);

    // Parse every layout first: a broken one stops the start here, naming its file.
    rt().layouts().checkAll();
    // What the title shows loads with the percentage; the rest follows behind the title
    // (anything drawn before its turn loads on the spot).
    std::set<std::string> first;
    collectTitleArt(*rt().layouts().build("title"), first);
    for (auto* layout : {"settings", "loading"}) collectArt(*rt().layouts().build(layout), first);
    for (auto& name : first) {
        queue_.push_back(name);
        totalBytes_ += rt().art().fileBytes(name);
    }
    foreground_ = queue_.size();
    for (auto& name : rt().layouts().artNames())
        if (!first.count(name)) queue_.push_back(name);
    progressLoad(0, totalBytes_);
    everyTick([this] { loadStep(); });
}

void Main::collectArt(const DisplayObject& o, std::set<std::string>& into) {
    for (int n = 1; n <= o.lookCount(); ++n)
        if (auto& art = o.lookAt(n).art) into.insert(art->name);
    for (auto& c : o.children()) collectArt(*c, into);
}

void Main::collectTitleArt(const DisplayObject& root, std::set<std::string>& into) {
    for (auto& c : root.children())
        if (c->presentIn().empty() ||
            std::find(c->presentIn().begin(), c->presentIn().end(), 1) != c->presentIn().end())
            collectArt(*c, into);
}

void Main::loadStep() {
    std::size_t budget = 0;
    while (next_ < queue_.size() && budget < kBytesPerTick) {
        std::size_t n = rt().art().loadPicture(queue_[next_++]);
        budget += n;
        if (!loaded_) loadedBytes_ += n;
        if (!loaded_ && next_ >= foreground_) break;
    }
    if (loaded_) return;
    progressLoad(loadedBytes_, totalBytes_);
    if (next_ >= foreground_) showGame();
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
