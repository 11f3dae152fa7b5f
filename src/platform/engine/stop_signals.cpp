/*
 * Keeps the first stop signal in one flag, written by the handler and polled through StopSignal,
 * until ClearStopSignal resets it.
 */
#include "platform/engine/stop_signals.h"

#include <signal.h>

#include <csignal>

namespace engine {

namespace {
// The handler can interrupt at any point, so the flag has the type that is written in one piece.
volatile std::sig_atomic_t g_stop = 0;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnStopSignal(int signal) {
  if (g_stop != 0) {
    // Asked twice: the run is stuck somewhere; let the signal do what it does by default.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, nullptr);
    // The signal is blocked while its own handler runs, so the raised one takes effect on return.
    raise(signal);
    return;
  }
  g_stop = signal;
}
}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // System calls that the signal interrupts are restarted where possible and do not fail with
  // EINTR.
  action.sa_flags = SA_RESTART;
  for (int s : kSignals) sigaction(s, &action, nullptr);
}

int StopSignal() {
  return g_stop;
}

int StopSignalExitCode() {
  // SIGINT is 2 and gives 130; with no signal taken this is 128, so ask StopSignal first.
  return 128 + g_stop;
}

void ClearStopSignal() {
  g_stop = 0;
}

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
  }
  return "a signal";
}

}  // namespace engine
