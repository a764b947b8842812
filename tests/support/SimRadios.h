#pragma once

// Simulated radios on pseudo-terminals, found through discovery as the probe finds ports: for
// the probe's tests and its bench.

#include "link/PortDiscovery.h"
#include "link/PortList.h"
#include "tools/simradio/SimRadio.h"

// std
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// system
#include <stdlib.h>

// Simulated radios on pseudo-terminals, in the order the port list sorts their paths.
class Radios
{
public:
    explicit Radios(int count)
    {
        for (int i = 0; i < count; ++i) {
            radios.push_back(std::make_unique<CSimRadio>());
            radios.back()->SetFault({SimFault::Kind::NoIdent, 0});
            if (!radios.back()->Start())
                return;
        }
        std::sort(radios.begin(), radios.end(), [](const auto& a, const auto& b) {
            return ComparePortNames(a->SlavePath(), b->SlavePath()) < 0;
        });
    }
    [[nodiscard]] bool Started() const
    {
        return std::all_of(radios.begin(), radios.end(),
                           [](const auto& r) { return !r->SlavePath().empty(); });
    }
    // Makes radio i answer.
    void Answering(std::size_t i) { radios[i]->SetFault({}); }
    [[nodiscard]] std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const auto& r : radios)
            paths.push_back(r->SlavePath());
        return paths;
    }
    int Handshakes(std::size_t i) const { return radios[i]->Core().handshakes; }
    CSimRadio& operator[](std::size_t i) { return *radios[i]; }

private:
    std::vector<std::unique_ptr<CSimRadio>> radios;
};

// Lists the radios through VORLEND_SERIAL_PORTS and discovery, keeping only them so that the
// machine's own ports stay out of the test.
inline std::vector<std::string> DiscoverThrough(const std::vector<std::string>& paths)
{
    std::string value;
    for (const std::string& p : paths)
        value += p + ":";
    value += "/dev/vorlend-no-such-port";
    setenv(kExtraPortsVariable, value.c_str(), 1);
    std::vector<std::string> names;
    EnumerateSerialPorts(names);
    unsetenv(kExtraPortsVariable);
    std::vector<std::string> ours;
    for (const std::string& n : names)
        if (std::find(paths.begin(), paths.end(), n) != paths.end())
            ours.push_back(n);
    return ours;
}
