// The still lobby with a request under way that never ends (a local nginx that sent its
// headers and then nothing): the loop sleeps on the request's socket instead of ticking.
#include "our_game.h"
#include "promo_server.h"
#include "runner.h"
#include "window_support.h"

namespace goals {

using namespace engine;

namespace {

int oursStalledFetch() {
    SDL_Init(SDL_INIT_EVENTS);
    OurGame g(1024, 600, false);
    Stretch s;
    bool done = false;
    g.inLobby([&] {
        g.title()->lobby()->cancelAll();  // no more arrivals: the lobby as it stands, still
        g.rt->net().get(std::getenv("GOALS_STALLED_URL"), {.maxBytes = 1024, .timeoutMs = 120000}, g.scope,
                        [](HttpResult&) {});
        measureLater(g, s, 3000, 20000, "stalled", done);
    });
    g.run([&] { return done; });
    report("stalled_under_way", double(g.rt->net().running()));
    return 0;
}

const Child stalled("ours-stalled-fetch", oursStalledFetch);

const Line stalledLine(45, "idle lobby, a stalled fetch", [](Runner& run, std::vector<Row>& rows) {
    curavel::testing::PromoServer server("location = /stall { echo \"x\"; echo_flush; echo_sleep 600; }");
    curavel::testing::XServer x(1024, 600, run.work());
    Result r = run.child("ours-stalled-fetch", {{"DISPLAY", x.display()}, {"GOALS_STALLED_URL", server.url("/stall")}});
    double cpu = r.at("stalled_cpu_pct"), frames = r.at("stalled_frames");
    bool underWay = r.at("stalled_under_way") == 1;
    rows.push_back({"idle lobby, a stalled fetch under way, 20 s (% of a core, frames)",
                    fmt("%.2f", cpu) + fmt(", %.0f", frames), "", underWay ? "" : "the fetch ended",
                    "< 0.5, 0 frames", underWay && cpu < 0.5 && frames == 0});
});

}  // namespace
}  // namespace goals
