#include "shell/stopSignals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace curavel {

namespace {
volatile std::sig_atomic_t g_signal = 0;
int g_wake[2] = {-1, -1};

extern "C" void onStopSignal(int sig) {
    g_signal = sig;
    int saved = errno;
    char c = 1;
    if (g_wake[1] >= 0 && write(g_wake[1], &c, 1) < 0) {
    }
    errno = saved;
}

// A window asleep without a deadline only wakes for an event, and a signal handler may not
// push one: this thread does it for the handler. Quit, because every loop ends on it.
void wakeLoops() {
    for (;;) {
        char c;
        ssize_t n = read(g_wake[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
}
}  // namespace

void catchStopSignals() {
    if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) == 0) {
        // Only the writing end may not block: a full pipe already means a wake is coming.
        fcntl(g_wake[0], F_SETFL, fcntl(g_wake[0], F_GETFL) & ~O_NONBLOCK);
        std::thread(wakeLoops).detach();
    }
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

int stopSignal() { return g_signal; }

}  // namespace curavel
