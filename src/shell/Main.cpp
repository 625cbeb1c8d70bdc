#include "shell/Main.h"

#include <cmath>

#include "engine/time/steady.h"
#include "game/StartCuravel.h"
#include "reusables/Game.h"
#include "screens/moregames/moregamesVornAs.h"

namespace curavel {

using namespace engine;

namespace {
// A later screen's loading screen shows only once loading has taken this long: a short
// wait keeps the last frame rather than flashing the percentage.
constexpr std::int64_t kCoverAfterMs = 200;

}  // namespace

Main::Main(Game& game) : Screen(game.rt()), game_(game) {}

Main::~Main() {
    rt().setLoadingScreen(nullptr);
    title_.reset();
    game_.var()._moreGames.reset();
    moreGames_.reset();
}

void Main::init(Start start) {
    start_ = start;
    // The sounds are read in the title's ticks; one played before waits for its turn.
    if (start_ == Start::TitleFirst) rt().audio().setDecodeWhenIdle(true);
    rt().platform().setKeepAwake(true);
    rt().onLifecycle(scope(), [this](bool fg) { fg ? activate() : deactivate(); });
    view_ = rt().layouts().build("loading");
    rt().stage().addChild(view_);
    adopt(view_);
    _txtProcent = view_->at("_txtProcent");
    _main = DisplayObject::create("_main");
    view_->addChild(_main);
    // The same screen, drawn alone while pictures are still decoding.
    cover_ = rt().layouts().build("loading");
    rt().setLoadingScreen(cover_);
    rt().onLoading(scope(), [this](const Runtime::Loading& l) { showLoading(l); });
    progressLoad(0, 1);
    // Only the loading screen's own picture comes before the first frame; the rest in slices.
    rt().load(scope(), [this](std::int64_t untilNs) { return loadStep(untilNs); });
}

// One slice of the start: the title's layout, every other layout (a broken one stops the
// start here, naming its file), the sounds, then the title's pictures.
bool Main::loadStep(std::int64_t untilNs) {
    while (steadyNs() < untilNs) {
        if (!gameRoot_) {
            gameRoot_ = rt().layouts().build("title");
            layouts_ = rt().layouts().names();
            pictureBytes_ = rt().pictures().fileBytesNeededBy(*gameRoot_);
            if (start_ == Start::AllFirst) {
                totalBytes_ = pictureBytes_ + restBytes();
            } else {
                loadedBytes_ = rt().layouts().fileBytes("title");
                totalBytes_ = pictureBytes_ + loadedBytes_;
            }
        } else if (std::size_t n = start_ == Start::AllFirst ? restStep() : 0) {
            loadedBytes_ += n;
        } else if (!attached_) {
            // Attached, its pictures decode in the loop's slices behind the loading screen.
            _main->addChild(gameRoot_);
            attached_ = true;
            break;
        } else {
            if (rt().pictures().attached() && rt().pictures().missing().count > 0) break;
            showGame();
            return true;
        }
    }
    showProgress();
    return false;
}

// What the layouts not checked yet and the sounds not decoded yet weigh.
std::size_t Main::restBytes() {
    std::size_t n = rt().audio().unreadBytes();
    for (auto i = nextLayout_; i < layouts_.size(); ++i) n += rt().layouts().fileBytes(layouts_[i]);
    return n;
}

// One piece of the rest of the start: a layout checked, the parsed files let go, or a sound
// decoded. Its bytes, or 0 once nothing is left.
std::size_t Main::restStep() {
    if (nextLayout_ < layouts_.size()) {
        auto& l = layouts_[nextLayout_++];
        if (l != "title") rt().layouts().check(l);
        return std::max<std::size_t>(1, rt().layouts().fileBytes(l));
    }
    if (!filesReleased_) {
        rt().layouts().releaseFiles();
        filesReleased_ = true;
        return 1;
    }
    return rt().audio().preloadNext();
}

// A slice of each of the title's ticks, as much as a loading slice; a fault stops the game as
// it would before the title, out of the loop's tick.
void Main::restInTicks() {
    restLeft_ = true;
    rt().onTick(rest_, [this] {
        auto until = steadyNs() + std::int64_t(Runtime::kLoadSliceMs * 1e6);
        try {
            while (steadyNs() < until)
                if (!restStep()) {
                    restLeft_ = false;
                    return rest_.cancelAll();
                }
        } catch (...) {
            rest_.cancelAll();
            rt().load(scope(), [e = std::current_exception()](std::int64_t) -> bool { std::rethrow_exception(e); });
        }
    });
}

// Play came before the title's ticks were through: the rest now, as a load the lobby waits
// for, its percentage shown once it takes a while.
bool Main::finishRest() {
    if (!restLeft_ || restLoading_) return false;
    rest_.cancelAll();
    restLoading_ = true;
    restTotal_ = restBytes();
    restDone_ = 0;
    rt().load(scope(), [this](std::int64_t untilNs) {
        while (steadyNs() < untilNs) {
            std::size_t n = restStep();
            if (!n) {
                restLeft_ = false;
                return true;
            }
            restDone_ += n;
        }
        return false;
    });
    return true;
}

void Main::showProgress() {
    std::size_t pictures = 0;
    if (attached_) {
        std::size_t left = rt().pictures().attached() ? rt().pictures().missing().fileBytes : 0;
        pictures = pictureBytes_ - std::min(pictureBytes_, left);
    }
    progressLoad(loadedBytes_ + pictures, totalBytes_);
}

void Main::showLoading(const Runtime::Loading& l) {
    if (!loaded_) return showProgress();
    if (restLoading_) {
        if (!l.finished) {
            if (l.elapsedMs < kCoverAfterMs) return;
            // The game's root steps aside for the shell's own percentage.
            _main->setVisible(false);
            return progressLoad(restDone_, restTotal_);
        }
        restLoading_ = false;
        _main->setVisible(true);
    }
    if (l.finished || !l.pictures) return rt().setLoadingScreen(nullptr);
    if (l.elapsedMs < kCoverAfterMs) return;
    progressLoad(l.doneBytes, l.totalBytes);
    rt().setLoadingScreen(cover_);
}

void Main::progressLoad(std::size_t loaded, std::size_t total) {
    int pct = total == 0 ? 100 : static_cast<int>(std::floor(double(loaded) / double(total) * 100));
    auto text = std::to_string(std::min(pct, 100)) + "%";
    _txtProcent->setText(text);
    cover_->at("_txtProcent").setText(text);
}

void Main::showGame() {
    progressLoad(totalBytes_, totalBytes_);
    loaded_ = true;
    rt().setLoadingScreen(nullptr);
    // The more-games module starts fetching its list now and waits to be shown.
    moreGames_ = std::make_unique<moregamesVornAs>(rt(), rt().settings().get("promotion_server", ""));
    game_.var()._moreGames = moreGames_->view().self();
    title_ = std::make_unique<StartCuravel>(game_, *gameRoot_);
    title_->addStage();
    if (start_ == Start::TitleFirst) {
        game_.hooks().finishStart = [this] { return finishRest(); };
        restInTicks();
    }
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
