// How long the radio probe takes: to find a simulated radio listed in VORLEND_SERIAL_PORTS,
// and for a pass over N silent ports (against N x 80 ms).

#include "tests/support/ProbeRig.h"
#include "tests/support/SimRadios.h"

// std
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Times the radio probe against simulated radios. FindTheRadio measures discovery plus a probe
// pass until the answering radio is found. SilentPass measures a whole pass over ports that never
// answer and compares it with the ports' answer waits added up. Each run gets a fresh set of
// radios and a fresh CProbeRig, so no run reuses another's ports. Ms turns a steady-clock duration
// into fractional milliseconds.
double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// `silent` radios that never answer and, when `withRadio`, one that does, sorted last.
Radios MakeRadios(int silent, bool withRadio)
{
    // The answering radio takes the last index, `silent`, so the probe has to get past every
    // silent port before it can find it.
    Radios radios(silent + (withRadio ? 1 : 0));
    if (withRadio)
        radios.Answering(static_cast<std::size_t>(silent));
    return radios;
}

void FindTheRadio(int silentBefore, int runs)
{
    double total = 0;
    double worst = 0;
    int misses = 0;
    for (int i = 0; i < runs; ++i) {
        auto radios = MakeRadios(silentBefore, true);
        CProbeRig rig;
        const auto start = Clock::now();
        // The clock starts before FillPortList, so this time includes listing the ports as well as
        // probing them.
        FillPortList(rig.gate, rig.list, DiscoverThrough(radios.Paths()));
        rig.probe.StartProbe();
        rig.probe.WaitUntilIdle(10000);
        // A miss is counted but left out of the mean and the worst time; if every run misses, the
        // mean is printed as 0.0.
        if (!rig.found) {
            ++misses;
            continue;
        }
        const double ms = Ms(rig.foundAt - start);
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf(
        "discover + find the radio after %d silent port(s): mean %6.1f ms, worst %6.1f ms over %d "
        "runs (target < 1000 ms; %d missed)\n",
        silentBefore, runs > misses ? total / (runs - misses) : 0.0, worst, runs, misses);
}

void SilentPass(int ports, int runs)
{
    double total = 0;
    double worst = 0;
    for (int i = 0; i < runs; ++i) {
        auto radios = MakeRadios(ports, false);
        CProbeRig rig;
        FillPortList(rig.gate, rig.list, DiscoverThrough(radios.Paths()));
        // Unlike FindTheRadio, the clock starts after the port list is filled, so only the probe
        // pass is timed.
        const auto start = Clock::now();
        rig.probe.StartProbe();
        rig.probe.WaitUntilIdle(60000);
        const double ms = Ms(Clock::now() - start);
        total += ms;
        worst = std::max(worst, ms);
    }
    // The floor is the answer wait added up over every port. With 3 ports, a wait of 80 ms as the
    // label says and a mean of 300 ms, the overhead is (300 - 240) / 3 = 20 ms per port.
    const double floor = ports * static_cast<double>(CRadioProbe::kAnswerWaitMs);
    std::printf("pass over %d silent port(s): mean %6.1f ms, worst %6.1f ms; N x 80 ms = %5.0f ms, "
                "open/close and thread overhead %5.1f ms per port\n",
                ports, total / runs, worst, floor, (total / runs - floor) / ports);
}

} // namespace

int main()
{
    FindTheRadio(0, 10);
    FindTheRadio(2, 10);
    for (int n : {1, 3, 6})
        SilentPass(n, 5);
    return 0;
}
