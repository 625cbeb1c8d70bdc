/*
 * Tells SDL that this program supplies its own main, then runs the game from the command line.
 */
#include "shell/game_app.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

int main(int argc, char** argv) {
    SDL_SetMainReady();
    return curavel::runFromCommandLine(argc, argv);
}
