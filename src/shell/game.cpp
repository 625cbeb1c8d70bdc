#include "shell/game.h"

#include "reusables/SaveData.h"
#include "reusables/shopTables.h"
#include "shell/Main.h"

namespace curavel {

Game::Game(engine::Runtime& rt, std::filesystem::path recordDir)
    : rt_(rt), recordDir_(std::move(recordDir)) {}

Game::~Game() {
    main_.reset();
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

const shopTables& Game::shop() {
    if (!shop_) shop_ = std::make_unique<shopTables>(rt_.assets() / "data" / "prices.json");
    return *shop_;
}

const LobbyWalks& Game::lobbyWalks() {
    if (!walks_)
        walks_ = std::make_unique<LobbyWalks>(LobbyWalks::load(rt_.assets() / "data" / "lobby_walks.json"));
    return *walks_;
}

void Game::start() {
    var_._appID = rt_.platform().appId();
    main_ = std::make_unique<Main>(*this);
    main_->init();
}

}  // namespace curavel
