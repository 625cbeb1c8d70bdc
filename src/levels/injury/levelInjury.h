#pragma once
#include <array>
#include <optional>
#include <vector>

#include "levels/frame/contactFade.h"
#include "levels/frame/keptPlace.h"
#include "levels/frame/levelFrame.h"
#include "levels/frame/updateCheck.h"

namespace curavel {

// The injury station: splinters out with tweezers, the blood wiped off, stitches, plasters.
// Every phase treats the same two wounds, chosen by the customer's look.
class levelInjury : public levelFrame {
public:
    // The two wounds of a visit (mcRana_<n>) by the customer's look 1..5, first one first.
    static constexpr std::array<std::array<int, 2>, 5> kWoundsByLook = {
        {{0, 1}, {0, 2}, {4, 2}, {4, 3}, {4, 3}}};

    levelInjury(Game& game, engine::DisplayObject& scene, int client);

    // The visit's two wounds, in list order (indices of mcRana_0..4).
    const std::array<int, 2>& wounds() const { return wounds_; }
    int nrTepi() const { return _nrTepi; }
    const std::array<int, 2>& nrCusaturi() const { return _arrNrCusaturi; }

protected:
    void setupLevel() override;
    void startPhase() override;
    void finalTweenVerif() override;
    idleHint::Aim nextTarget() override;

private:
    engine::DisplayObject& wound(int k) const { return *_arrRani[std::size_t(k)]; }
    engine::Vec2 woundPlace(int k) const { return {wound(k).x(), wound(k).y()}; }
    // In the guided first visit only the wound `_raniV` may be treated.
    bool mayTreat(int k) const { return wound(k).look() == 2 && (!guided() || k == _raniV); }
    void pointDownAt(engine::DisplayObject& target);

    // Phase 0: tweezers.
    void startPenseta();
    void verifHitPenseta();
    void finalTweenTava();
    void verifHitTava();
    // Phase 1: disinfectant.
    void startDezinfectant();
    void clickSticla();
    void verifHitVata();
    void loadBara();
    void finalSange();
    // Phase 2: needle.
    void startAc();
    void verifHitAc();
    void goHitAc();
    void showStitchGuide();
    void startAnimAc();
    void stopAnimAc();
    void finalAnimAc();
    // Phase 3: plasters.
    void startPlasture();
    void enablePlasture();
    void disablePlasture();
    void downPlasture(int b);
    void verifHitPlasture();
    void upPlasture();
    void recordForResult();

    std::vector<engine::DisplayObject*> _arrRaniTotal, _arrRani, _arrButOp;
    std::array<int, 2> wounds_{0, 1};
    std::array<int, 6> _arrValueButOp{};
    std::array<int, 2> _arrNrCusaturi{0, 0};
    int _nrRani = 2, _raniV = 0, _ranaMc = 0, _nrTepi = 0, _tmpB = 0;
    bool _firstHit = true, _dragBol = true;
    KeptPlace plastureDepth_;
    double tavaRest_ = 0;
    ContactFade bloodFade_{*this};
    UpdateCheck check_{*this};
};

}  // namespace curavel
