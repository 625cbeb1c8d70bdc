#include "reusables/Game.h"

#include "reusables/SaveData.h"
#include "reusables/hintOnShow.h"

namespace curavel {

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
        if (var_.saveDataObject) var_.saveDataObject->commitIfDirty();
    });
    return save;
}

}  // namespace curavel
