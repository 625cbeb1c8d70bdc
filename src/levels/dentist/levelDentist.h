#pragma once
#include <array>
#include <vector>

#include "levels/frame/contactFade.h"
#include "levels/frame/levelFrame.h"
#include "levels/frame/updateCheck.h"

namespace curavel {

// The dentist station: brushing, drilling, pulling and replacing teeth, scraping tartar.
// Each visit deals one or two teeth to each of the four problems.
class levelDentist : public levelFrame {
public:
    levelDentist(Game& game, engine::DisplayObject& scene, int client);

protected:
    void setupLevel() override;
    void startPhase() override;
    void finalTweenVerif() override;
    idleHint::Aim nextTarget() override;

private:
    // Tooth looks: the problem each phase treats, and healthy.
    static constexpr int kPull = 3, kHealthy = 5;
    static int phaseLook(int phase) { return phase + 1; }

    engine::DisplayObject& tooth(int i) const { return *_arrDinti[std::size_t(i)]; }
    engine::DisplayObject& tool() { return *tools_[std::size_t(_iteratie)]; }
    engine::DisplayObject* dirtyToothUnder();
    void dealProblems();
    void pointAtMouth();

    // Brush, drill and scraper.
    void startFadeTool();
    void verifHitTool();
    void liftTool();
    void finalFade();
    // Pliers.
    void startCleste();
    void verifHitDinte();
    void finalTweenTava();
    void verifHitTava();
    void verifHitGap();
    void finalTweenTavaOut();
    void endPhase();

    std::vector<engine::DisplayObject*> _arrDinti;
    std::vector<int> _arrOrdine;
    std::array<int, 4> _arrDintiRai{};
    int _nrDintiRai = 0;
    int _nrDinti = 0;
    int _dinteScos = -1;
    std::vector<engine::DisplayObject*> tools_;
    double tavaRest_ = 0;
    ContactFade fade_{*this};
    engine::Audio::Channel toolSound_;
    UpdateCheck check_{*this};
};

}  // namespace curavel
