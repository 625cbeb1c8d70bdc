#include "shell/Session.h"

#include "reusables/SaveData.h"
#include "shell/Main.h"

namespace curavel {

Session::Session(engine::Runtime& rt, std::filesystem::path recordDir) : game_(rt, std::move(recordDir)) {}

// The shell and everything it made go before the game's last commit.
Session::~Session() { main_.reset(); }

void Session::start(Main::Start order) {
    main_ = std::make_unique<Main>(game_);
    main_->init(order);
}

}  // namespace curavel

namespace curavel {

void Session::finish() {
    main_.reset();
    if (auto& save = game_.var().saveDataObject) save->record().commitAtEnd();
}

}  // namespace curavel
