/*
 * Declares the flu level as five phases, numbered 0 to 4, on top of levelFrame. The frame runs the
 * option buttons, carried tools, score bar and pop-ups, and calls back through the overridden
 * methods: setupLevel as the level starts, startPhase when an option is chosen, finalTweenVerif
 * after a phase's closing sound. The fields hold the progress inside a phase.
 */
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "levels/frame/keptPlace.h"
#include "levels/frame/levelFrame.h"
#include "levels/frame/swipeChain.h"
#include "levels/frame/updateCheck.h"

namespace curavel {

// The flu station: thermometer, ice pack, stethoscope, injection and pills.
class levelFlu : public levelFrame {
public:
    levelFlu(Game& game, engine::DisplayObject& scene, int client);

protected:
    void setupLevel() override;
    void startPhase() override;
    void finalTweenVerif() override;
    // levelFrame::hintNext comes here once it has ruled out an open pop-up, a visible arrow and an
    // open row of options; it adds a carried tool's drag to the answer itself.
    idleHint::Aim nextTarget() override;

private:
    void movePatient(double dy);
    // Puts the tool where its working tip meets `target`'s centre.
    void placeTipOn(engine::DisplayObject& tool, engine::DisplayObject& target);
    void moveTo(engine::DisplayObject& o, engine::DisplayObject& marker);
    void fadeOut(engine::DisplayObject& spot, std::function<void()> then);
    engine::DisplayObject& spotS(int i) const { return obj(("locS_" + std::to_string(i)).c_str()); }
    engine::DisplayObject& spotI(int i) const { return obj(("locI_" + std::to_string(i)).c_str()); }
    engine::DisplayObject& bottle(int i) const { return obj(("mcSticla_" + std::to_string(i)).c_str()); }
    engine::DisplayObject& counter(int i) const;

    // Phase 0: thermometer.
    void startTermometru();
    void verifHitTermometru();
    void finalMercur();
    // Phase 1: ice pack.
    void startGheata();
    void verifHitGheata();
    // Phase 2: stethoscope.
    void startStetoscop();
    void pickUpStetoscop();
    void dropStetoscop();
    void verifHitStetoscop();
    void finalAscultare(int spot);
    void finalSpotS();
    void pointAtNextSpotS();
    // Phase 3: syringes.
    void startSeringa();
    // Looked up afresh on each call, so the result changes with _partS; a reference taken in part
    // 0 still means mcSeringaTrage after the part moves on.
    engine::DisplayObject& seringa() const {
        return obj(_partS == 0 ? "mcSeringaTrage" : "mcSeringaImpinge");
    }
    void armSwipe();
    void showSwipeGuide(engine::DisplayObject& first, engine::DisplayObject& last);
    void finalTrage();
    void carrySeringa();
    void verifHitSeringa();
    void finalImpinge();
    void finalSpotI();
    // Phase 4: pills.
    void startPastile();
    void offerSticle();
    void clickSticla(int i);
    void enablePastila();
    void givePastila();
    void finalPastila();
    void finalSticla();

    SwipeChain swipe_{*this};
    // Remembers one object at a time: a second bringToFront before putBack would overwrite the
    // first one's place.
    KeptPlace sticlaPlace_;
    UpdateCheck check_{*this};
    int _locV = 0, _locA = -1;
    std::vector<int> _arrOrdine;
    std::array<int, 2> _arrLocuriI{};
    int _partS = 0;
    int _nrSticla = 0;
    std::array<int, 2> _arrNrPast{};
};

}  // namespace curavel
