#include "reusables/Game.h"

#include "reusables/SaveData.h"
#include "reusables/hintOnShow.h"

namespace curavel {

namespace {
constexpr std::int64_t kSaveRetryMs = 250;
}  // namespace

Game::Game(engine::Runtime& rt, std::filesystem::path recordDir)
    : rt_(rt),
      recordDir_(std::move(recordDir)),
      shop_(rt.assets() / "data" / "prices.json"),
      hint_(std::make_unique<hintOnShow>(rt)) {
    var_._appID = rt_.platform().appId();
}

Game::~Game() {
    scope_.cancelAll();
    if (var_.saveDataObject) var_.saveDataObject->commitIfDirty();
}

std::unique_ptr<SaveData> Game::openRecord(const std::string& name) {
    auto data = rt_.assets() / "data";
    auto save = std::make_unique<SaveData>(recordDir_, name, data / "record.json", data / "tasks.json");
    // The shop's saved tables are groups of their own, made when a shop is built.
    for (auto* table : {"_arrPretDec", "_arrPretItems"})
        save->addGroup(table, {{table, shop().data().at(table)}});
    // Every change is on disk by the end of the tick that made it.
    rt_.onTickEnd(scope_, [this] {
        auto& save = var_.saveDataObject;
        if (!save) return;
        save->commitIfDirty();
        // One that met another program's lock is tried again soon, also in a window that
        // has nothing else to do and would sleep.
        if (save->record().persistent() && save->record().dirty() && !retry_.pending())
            retry_ = rt_.timers().after(kSaveRetryMs, scope_, [] {});
    });
    return save;
}

}  // namespace curavel
