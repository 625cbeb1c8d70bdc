/*
 * Dresses a result page from the values the treatment left in VarClass. The look number picks both
 * the page's frame and the branch of fill that sets its figures, while the client number picks the
 * customer's frame. Children that a page may lack are looked up by name and skipped when absent.
 * Continue and Back share one closing step.
 */
#include "reusables/shareClass.h"

#include "reusables/Game.h"

namespace curavel {

using namespace engine;

namespace {
void show(DisplayObject* o, int look) {
    // A missing child or a look below 1 leaves the picture as it is.
    if (o && look >= 1) o->gotoAndStop(look);
}
}  // namespace

shareClass::shareClass(Game& game, DisplayObject& parent, int look, int client)
    : Screen(game.rt()), game_(game) {
    view_ = rt().layouts().build("popup_share");
    parent.addChild(view_);
    adopt(view_);
    view_->gotoAndStop(look);
    fill(look, client);
    auto& cont = view_->at("bt_cont");
    cont.setAlpha(1);
    auto next = [this, cont = DisplayRef(cont)] {
        // offAll clears the button, but Back still calls this step, so the flag is what prevents a
        // second report.
        if (done_) return;
        done_ = true;
        offAll(*cont);
        cont->setAlpha(0.5);
        view_->report("closePop");
    };
    on(cont, PointerKind::Tap, [next](const PointerEvent&) { next(); });
    // Back goes on as Continue does: the result page is the only way on.
    rt().input().onBack(scope(), [next] {
        next();
        return true;
    });
}

void shareClass::fill(int look, int client) {
    auto& var = game_.var();
    auto& mc = view_->at("mc");
    mc.gotoAndStop(look);
    switch (look) {
        case 1:
            for (auto* n : {"pers", "gura", "pers2", "gura2"}) show(mc.child(n), client);
            // Entry i sets the frame of child mcD_i; a list shorter than twelve leaves the
            // remaining teeth as laid out.
            for (std::size_t i = 0; i < 12 && i < var._arrElemDentist.size(); ++i) {
                auto* tooth = mc.child("mcD_" + std::to_string(i));
                show(tooth, var._arrElemDentist[i]);
                if (tooth && var._arrElemDentist[i] == 3)
                    if (auto* bun = tooth->child("mcBun")) bun->setVisible(false);
            }
            break;
        case 2:
            show(mc.child("pers"), client);
            // Entry 0 is the frame for mcBandaj and entry 1 for mcGhips; with any other count both
            // stay as laid out.
            if (var._arrElemBones.size() == 2) {
                show(mc.child("mcBandaj"), var._arrElemBones[0]);
                show(mc.child("mcGhips"), var._arrElemBones[1]);
            }
            break;
        case 4:
            show(mc.child("pers"), client);
            show(mc.child("pers2"), client);
            show(mc.child("mcOchelari"), var._elemEye);
            break;
        case 3:
            show(mc.child("pers"), client);
            if (auto* mc1 = view_->child("mc1")) show(mc1->child("pers"), client);
            for (std::size_t k = 0; k < 2; ++k) {
                // Slot k pairs a child's name with its plaster frame. The same name finds the star
                // in mc1; an empty name skips both.
                auto& name = var._arrElemInjury.wounds[k];
                if (name.empty()) continue;
                if (auto* w = mc.child(name)) {
                    show(w->child("mc"), var._arrElemInjury.plasters[k]);
                    w->setAlpha(1);
                }
                if (auto* mc1 = view_->child("mc1"))
                    if (auto* star = mc1->child(name)) star->setAlpha(1);
            }
            break;
        case 5:
            show(mc.child("pers"), client);
            show(view_->child("pers"), client);
            break;
        default:
            break;
    }
}

}  // namespace curavel
