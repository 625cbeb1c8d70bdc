/*
 * Declares a level that plays in five phases, numbered 0 to 4, on top of levelFrame. The frame
 * enters through the protected overrides, and the private methods are grouped by the phase they
 * serve. Bones and wounds are held as lists of display references that small accessors index.
 */
#pragma once
#include <array>
#include <vector>

#include "levels/frame/contactFade.h"
#include "levels/frame/levelFrame.h"
#include "levels/frame/updateCheck.h"

namespace curavel {

// The bones station: X-ray, tweezers, disinfectant, bandage and plaster cast.
class levelBones : public levelFrame {
public:
    levelBones(Game& game, engine::DisplayObject& scene, int client);

    int nrBones() const { return _nrBones; }
    int nrRani() const { return _nrRani; }
    int nrOri() const { return _nrOri; }

protected:
    void setupLevel() override;
    void startPhase() override;
    int currentRow() const override { return _iteratie; }
    void finalTweenVerif() override;
    idleHint::Aim nextTarget() override;

private:
    // The index is not checked here or in wound: the caller keeps it from 0 to below the list's
    // size, once the list is filled.
    engine::DisplayObject& bone(int i) const { return *_arrBones[std::size_t(i)]; }
    engine::DisplayObject& wound(int i) const { return *_arrRani[std::size_t(i)]; }
    // A copy made at the time of the call; it does not follow a wound that moves later.
    engine::Vec2 woundPlace(int i) const { return {wound(i).x(), wound(i).y()}; }
    void pointDownAt(engine::DisplayObject& target);
    // An omitted then arrives as an empty std::function, which must be tested before it is called.
    void slide(engine::DisplayObject& o, double x, std::function<void()> then = {});
    void showSwipeGuide(engine::DisplayObject& guide, std::vector<engine::Vec2> handPath);

    // Phase 0.
    void startRadiografie();
    void finalTweenRad();
    void finalRadiograph();
    void finalTweenRadOut();
    void enableDragBones();
    void disableDragBones();
    void pointAtFirstPiece();
    void downBones(int piece);
    void upBones();
    // Phase 1.
    void startPenseta();
    void verifHitPenseta();
    void finalTweenTava();
    void verifHitTava();
    // Phase 2.
    void startDezinfectant();
    void clickSticla();
    void verifHitVata();
    void loadBara();
    void finalSange();
    // Phase 3.
    void startBandaj();
    void placeRola();
    void downBandaj();
    void verifMiscareBandaj();
    void upBandaj();
    void completePass();
    void finalRola();
    // Phase 4.
    void startGhips();
    void clickBorcan();
    void verifHitPensula();

    std::vector<engine::DisplayRef> _arrBones, _arrDrag, _arrRani;
    // The braces set the 14 entries to 0.
    std::array<int, 14> _arrValueBones{};
    std::vector<int> _arrOrdine;
    std::vector<int> pieceSlot_;  // the slot each used piece belongs to
    int _nrBones = 0, _nrDrag = 0;
    int _nrRani = 0, _raniV = 0, _ranaMc = -1;
    bool _firstHit = true;
    int _nrOri = 0, _directie = 0, _strokes = 0;
    bool _dragBol = true, _passOpen = false, rollWaiting_ = false;
    int _currDrag = -1;
    engine::Vec2 dragStart_;
    std::size_t dragDepth_ = 0;
    engine::Vec2 _currPoint, _currPointB;
    engine::Vec2 verifPlace_, tavaRest_, razeRest_;
    // Built after the levelFrame base and destroyed before it, so the frame it is given outlives
    // it; the same holds for check_.
    ContactFade bloodFade_{*this};
    UpdateCheck check_{*this};
};

}  // namespace curavel
