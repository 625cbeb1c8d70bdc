// The dentist level as a child plays it, entered from the lobby with a dentist customer.
#include <gtest/gtest.h>

#include <set>

#include "engine/store/record.h"
#include "game/StartCuravel.h"
#include "harness.h"
#include "levels/dentist/dentistSolver.h"
#include "lobby/Curavel.h"
#include "reusables/SaveData.h"
#include "shell/Main.h"

namespace curavel::testing {
namespace {

using engine::Vec2;

const int kPrices[4][3] = {{0, 200, 500}, {0, 200, 500}, {0, 300, 400}, {0, 300, 500}};
const std::string kScene = "level_dentist/";

// The dealing's draws: twelve for the shuffle, then one per problem (>= 0.5 deals two teeth).
[[maybe_unused]] std::vector<double> dealing(std::vector<double> perProblem) {
    std::vector<double> draws(12, 0.3);
    draws.insert(draws.end(), perProblem.begin(), perProblem.end());
    return draws;
}

struct Options {
    long coins = 0;
    bool guided = true;
    std::uint64_t seed = 1;
    std::vector<double> draws;  // scripted for the dealing when not empty
};

// A dentist visit on a record where only the dentist is open, at the level's first choice.
struct DentistVisit {
    TempDir dir;
    std::unique_ptr<Harness> h;
    std::unique_ptr<autoplay::Driver> d;
    std::vector<int> dealt;

    explicit DentistVisit(Options o = {}) {
        {
            engine::Record r(dir.path() / "VuradEzizoz.db");
            r.set("punctaj", o.coins);
            r.set("levelStation", nlohmann::json({1, 0, 0, 0, 0}));
            r.set("firstStatie", nlohmann::json({o.guided ? 1 : 2, 1, 1, 1, 1}));
            r.commit();
        }
        HarnessOptions ho;
        ho.recordDir = dir.path();
        ho.seed = o.seed;
        h = std::make_unique<Harness>(ho);
        d = std::make_unique<autoplay::Driver>(h->rt(), [this](const std::string& p) { return h->find(p); });
        h->finishLoading();
        h->tap("bt_play");
        h->ticks(2);
        auto* lobby = h->shell()->title()->lobby();
        EXPECT_TRUE(h->waitFor([&] { return lobby->clientRamas() > 0; }, 20000));
        h->tap("lobbyMc/clientS_0/hit");
        for (double r : o.draws) h->rt().rng().script(r);
        h->tap("lobbyMc/loc_0");
        EXPECT_TRUE(h->waitFor([&] { return h->exists("level_dentist/dinte_0"); }, 20000));
        EXPECT_EQ(h->rt().rng().scripted(), 0u) << "the dealing takes the scripted draws";
        for (int i = 0; i < 12; ++i) dealt.push_back(tooth(i).look());
    }
    engine::DisplayObject& at(const std::string& name) { return h->obj(kScene + name); }
    engine::DisplayObject& tooth(int i) { return at("dinte_" + std::to_string(i)); }
    double layer(int i) { return tooth(i).at("mc").alpha(); }
    SaveData& save() { return *h->game().var().saveDataObject; }
    // Teeth dealt `look`, in index order.
    std::vector<int> teeth(int look) {
        std::vector<int> out;
        for (int i = 0; i < 12; ++i)
            if (dealt[std::size_t(i)] == look) out.push_back(i);
        return out;
    }
    Vec2 over(int i) { return Driver::centre(tooth(i).at("mc")); }
    Vec2 grip(int i) { return Driver::centre(tooth(i).at("hitMc")); }
    void row(int r, int option = 0) {
        std::string where;
        ASSERT_TRUE(autoplay::playDentistRow(*d, r, option, where)) << where;
    }
    void choose(int r, int option = 0) { h->press(kScene + "bt_" + std::to_string(r) + std::to_string(option)); }
    void hold(Vec2 p, std::int64_t ms) {
        h->moveTo(p);
        h->advance(ms);
    }
    using Driver = autoplay::Driver;
};

constexpr Vec2 kAside{300, 560};  // over no tooth and no tray

TEST(DentistLevel, EveryOptionScoresItsWeightAndTheResultPageShowsTheTeethAsDealt) {
    for (int option = 0; option < 3; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        long price = 0;
        for (auto& row : kPrices) price += row[option];
        Options o;
        o.coins = price;
        DentistVisit v(o);
        auto& h = *v.h;
        EXPECT_EQ(h.look(kScene + "baraScor"), 1);
        std::string where;
        ASSERT_TRUE(autoplay::playDentistToResult(*v.d, std::vector<int>(4, option), where)) << where;
        EXPECT_EQ(h.look(kScene + "baraScor"), 5 + 4 * option);
        EXPECT_EQ(v.save().i("punctaj"), 0);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(v.tooth(i).look(), 5) << "tooth " << i;
        EXPECT_TRUE(h.game().var()._finLevel);
        EXPECT_EQ(v.save().at("firstStatie", 0), 2);
        EXPECT_EQ(h.game().var()._arrElemDentist, v.dealt);
        EXPECT_EQ(h.look("popUpShare"), 1);
        for (int i = 0; i < 12; ++i) {
            auto tooth = "popUpShare/mc/mcD_" + std::to_string(i);
            EXPECT_EQ(h.look(tooth), v.dealt[std::size_t(i)]) << tooth;
            EXPECT_EQ(h.visible(tooth + "/mcBun"), v.dealt[std::size_t(i)] != 3) << tooth;
        }
        h.tap("popUpShare/bt_cont");
        EXPECT_TRUE(h.waitFor([&] { return h.exists("lobbyMc") && !h.exists("level_dentist"); }, 60000));
    }
}

}  // namespace
}  // namespace curavel::testing
