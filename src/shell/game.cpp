#include "shell/game.h"

#include "shell/Main.h"

namespace curavel {

Game::Game(engine::Runtime& rt, std::filesystem::path recordDir) : rt_(rt), recordDir_(std::move(recordDir)) {}

Game::~Game() = default;

void Game::start() {
    main_ = std::make_unique<Main>(*this);
    main_->init();
}

}  // namespace curavel
