#pragma once
#include <optional>
#include <vector>

#include "levels/frame/keptPlace.h"
#include "levels/frame/levelFrame.h"

namespace curavel {

// The eye station: a sight test with fingers, eye drops, lenses fitted against a chart and
// a choice of glasses, which the result page shows.
class levelEye : public levelFrame {
public:
    levelEye(Game& game, engine::DisplayObject& scene, int client);

protected:
    void setupLevel() override;
    void startPhase() override;
    void finalTweenVerif() override;
    idleHint::Aim nextTarget() override;
    std::vector<engine::DisplayObject*> hintAvoids() override { return {&bottle(0), &bottle(1)}; }

private:
    // Phase 0: the sight test (eyeSightTest.cpp).
    void startTest();
    void question();
    void stopAnswers();
    void answer(int button);
    void timeUp();
    void nextQuestion();
    engine::DisplayObject& answerButton(int i) const;
    engine::DisplayObject& mark(int i) const;

    // Phase 1: eye drops (eyeDrops.cpp).
    void startDrops();
    void offerBottles();
    void clickSticla(int n);
    void enableDrop();
    void giveDrop();
    void finalAnim();
    void finalVerifSticla();
    engine::DisplayObject& bottle(int n) const;
    engine::DisplayObject& eye(int n) const;
    void setCounter(int n);

    // Phase 2: lenses (eyeLenses.cpp).
    static constexpr int kSlots = 3;
    void startLenses();
    void finalTweenAparat();
    void offerLenses();
    void downLentila(int b);
    void upLentila();
    void checkSlot();
    void finalAparatOut();
    engine::DisplayObject& lensButton(int b) const { return *lensButtons_[std::size_t(b)]; }
    engine::DisplayObject& slot(int i) const;
    engine::DisplayObject& chartEntry(int i) const;

    // Phase 3: glasses (eyeGlasses.cpp).
    void startGlasses();
    void offerGlasses();
    void clickOchelari(int g);
    void clickReady();
    engine::DisplayObject& glassesButton(int g) const;
    engine::DisplayObject& ready() const;

    // Sight test.
    std::vector<int> _arrOrdineFr, _arrOrdineBut;
    int _nrQ = 0, _nrFrame = 1, _nrQR = 0;
    engine::Timers::Handle questionTimer_;
    // Drops.
    int _nrSticla = 0;
    std::vector<int> _arrNrPic;
    KeptPlace bottlePlace_;
    // Lenses, then glasses: 1 for each owned button.
    std::vector<int> _arrValueDioptrii, _arrOrdineDioptrii;
    int _nrDioptrie = 0, _dioptrieAleasa = -1;
    bool _dragBol = true;
    std::vector<engine::DisplayObject*> lensButtons_;
    KeptPlace lensPlace_;
    double aparatRestY_ = 0;
    // Glasses.
    bool _firstHit = true;
};

}  // namespace curavel
