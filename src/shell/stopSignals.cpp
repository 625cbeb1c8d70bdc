/*
 * The signal handler does no more than store the signal's number; the run's loops poll it between
 * ticks, where ending and saving can be done normally.
 */
#include "shell/stopSignals.h"

#include <csignal>

namespace curavel {

namespace {
volatile std::sig_atomic_t g_signal = 0;
extern "C" void onStopSignal(int sig) { g_signal = sig; }
}  // namespace

void catchStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

int stopSignal() { return g_signal; }

}  // namespace curavel
