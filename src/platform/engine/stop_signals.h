#pragma once
// SIGTERM, SIGINT and SIGHUP ask a run to stop: the loop finishes the frame it is in and the run
// quits the way a closed window does, so what is saved at quit (the boat's position) is saved.
// A second such signal, for a run that does not get there, ends the process at once.
namespace engine {

void InstallStopSignals();
// The signal that asked to stop, or 0.
int StopSignal();
// The exit code of a run a signal stopped: 128 + the signal, as a shell reports a killed one.
int StopSignalExitCode();
// Forgets a signal taken (tests that send themselves one).
void ClearStopSignal();
// "SIGTERM", "SIGINT", "SIGHUP"; the number otherwise.
const char* StopSignalName(int signal);

}  // namespace engine
