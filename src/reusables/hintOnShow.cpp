/*
 * Tracks the one hint now drawn and mirrors its gesture and path into an invisible node,
 * "hintGesture". A guide replaces whatever is tracked, while an idle hint yields to a guide still
 * on stage. At each tick's end check drops a hint that can no longer be seen and publish updates
 * the node; changes of hint also publish at once.
 */
#include "reusables/hintOnShow.h"

#include <string>

namespace curavel {

using namespace engine;

namespace {

// Drawn where the child can see it: shown all the way up to the stage.
bool onStage(const DisplayObject& o, const DisplayObject& stage) {
    // A detached object runs out of parents before meeting the stage, so p ends null and it counts
    // as not shown.
    const DisplayObject* p = &o;
    for (; p && p != &stage; p = p->parent())
        if (!p->visible() || !p->present() || p->alpha() <= 0) return false;
    return p == &stage;
}

const char* word(hintOnShow::Gesture g) {
    switch (g) {
        case hintOnShow::Gesture::Hold:
            return "hold";
        case hintOnShow::Gesture::Drag:
            return "drag";
        default:
            return "tap";
    }
}

}  // namespace

hintOnShow::hintOnShow(Runtime& rt) : rt_(rt) {
    auto tree = DisplayObject::create("hintGesture");
    tree->setVisible(false);
    tree->setMouseEnabled(false);
    tree->setMouseChildren(false);
    tree->setTextField(TextStyle{}, "");
    tree_ = rt_.stage().addChild(std::move(tree)).handle();
    rt_.onTickEnd(scope_, [this] {
        check();
        publish();
    });
}

hintOnShow::~hintOnShow() {
    if (auto t = tree_.lock()) t->removeFromParent();
}

void hintOnShow::guide(DisplayObject& drawn, Reader what) {
    if (auto old = drawn_.lock(); old && old.get() != &drawn) old->setVisible(false);
    drawn_ = drawn.handle();
    what_ = std::move(what);
    isGuide_ = true;
    publish();
}

bool hintOnShow::idleMayShow() {
    check();
    // isGuide_ can outlast its drawing, so it counts only while the handle still locks.
    return !(isGuide_ && drawn_.lock());
}

void hintOnShow::idle(DisplayObject& drawn, Reader what) {
    if (!idleMayShow()) return;
    drawn_ = drawn.handle();
    what_ = std::move(what);
    isGuide_ = false;
    publish();
}

void hintOnShow::gone(DisplayObject& drawn) {
    // A late call for a hint already replaced must not clear the newer one.
    if (drawn_.lock().get() != &drawn) return;
    drawn_.reset();
    what_ = nullptr;
    publish();
}

DisplayObject* hintOnShow::onShow() {
    check();
    return drawn_.lock().get();
}

void hintOnShow::check() {
    auto d = drawn_.lock();
    if (d && onStage(*d, rt_.stage())) return;
    drawn_.reset();
    what_ = nullptr;
}

void hintOnShow::publish() {
    auto tree = tree_.lock();
    if (!tree) return;
    Shown s;
    // The reader is asked anew at each publish, so the path can follow things that move.
    if (drawn_.lock() && what_) s = what_();
    std::string kind = s.path.empty() ? "" : word(s.gesture);
    if (tree->text()->value != kind) tree->setText(kind);
    auto& kids = tree->children();
    // Removed from the back, so the indexes still to visit stay valid.
    for (std::size_t i = kids.size(); i > s.path.size(); --i) tree->removeChild(*kids[i - 1]);
    for (std::size_t i = 0; i < s.path.size(); ++i) {
        if (i >= tree->children().size()) {
            auto p = DisplayObject::create("p_" + std::to_string(i));
            p->setMouseEnabled(false);
            tree->addChild(std::move(p));
        }
        auto& p = *tree->children()[i];
        if (p.x() != s.path[i].x || p.y() != s.path[i].y) p.setPosition(s.path[i].x, s.path[i].y);
    }
}

}  // namespace curavel
