/*
 * Marks SDL ready, as main is the program's own, then returns the browser or command-line runner's
 * result.
 */
#include "shell/game_app.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "shell/web_app.h"
#endif

int main(int argc, char** argv) {
    SDL_SetMainReady();
#ifdef __EMSCRIPTEN__
    return curavel::runInBrowser(argc, argv);
#else
    return curavel::runFromCommandLine(argc, argv);
#endif
}
