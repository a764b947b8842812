#pragma once

// The radio probe as the window wires it, for the probe's tests (POSIX and Windows) and its
// bench.

#include "link/CommPort.h"
#include "link/PortChangeQueue.h"
#include "link/PortGate.h"
#include "link/PortList.h"
#include "link/RadioProbe.h"
#include "link/RadioProtocol.h"
#include "tests/support/FakeHost.h"

// std
#include <atomic>
#include <chrono>

// The window's side of the probe: the port with the engine behind it, the gate, the port list
// (whose selection handler requests a probe, as "itemselect" does), the probe and the devices'
// changes of the list.
template <typename Port = CCommPort>
class CProbeRig : public ICommPortProcess
{
public:
    CProbeRig()
    {
        list.SetOnSelect([this](int) { probe.StartProbe(); });
    }
    virtual ~CProbeRig()
    {
        changes.Stop();
        probe.Stop();
    }

    void OnReceive(const std::uint8_t* data, std::uint32_t count) override
    {
        engine.OnReceive(data, count);
    }
    void OnStarted() override { ++started; }
    void OnClosed() override { ++closed; }

    CFakeHost host;
    CRadioProtocol engine{host};
    Port port{this};
    CPortGate gate;
    CPortListMirror list;
    std::atomic<int> found{0};
    std::chrono::steady_clock::time_point foundAt; // of the last find; read after the pass
    std::atomic<int> started{0};
    std::atomic<int> closed{0};
    CRadioProbe probe{port, gate, engine.RadioFoundEvent(), list, [this] {
                          foundAt = std::chrono::steady_clock::now();
                          ++found;
                      }};
    CPortChangeQueue changes{gate, list, port};
};
