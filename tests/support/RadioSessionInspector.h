#pragma once

#include "link/RadioSession.h"

// The parts behind CRadioSession's verbs, for tests that drive them directly: a port closed
// under the window, the probe released during an operation, the gate held as a probe pass holds
// it, the watchdog's figures.
class CRadioSessionInspector
{
public:
    static CCommPort& Port(CRadioSession& session) { return session.m_port; }
    static CRadioProtocol& Protocol(CRadioSession& session) { return session.m_protocol; }
    static CRadioProbe& Probe(CRadioSession& session) { return session.m_probe; }
    static CPortGate& Gate(CRadioSession& session) { return session.m_gate; }
};
