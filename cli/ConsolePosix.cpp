/*
 * Arguments pass through unchanged, a terminal means stderr and stdout are both ttys, and SIGINT
 * or SIGTERM only raise a flag that StopRequested reads.
 */
#include "Console.h"

// std
#include <csignal>

// system
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int)
{
    g_stop = 1;
}

} // namespace

std::vector<std::string> StartConsole(int argc, char** argv)
{
    return {argv, argv + argc};
}

bool OutputIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

void CatchStopRequests()
{
    // Value-initialised, so sa_flags is zero.
    struct sigaction action
    {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested()
{
    return g_stop != 0;
}
