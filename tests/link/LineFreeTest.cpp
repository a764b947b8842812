// The connection check inside the radio session: it gets the line to itself, and the probe and
// the port list are as before once it is done.
#include "link/ConnectionCheck.h"
#include "tests/support/SessionRig.h"
#include "tools/simradio/SimRadio.h"

#include <gtest/gtest.h>

// std
#include <chrono>
#include <optional>

namespace {

using namespace std::chrono_literals;

TEST(LineFree, TheCheckHasTheLineAndTheRadioIsFoundAgainAfter)
{
    CSimRadio radio;
    radio.SetByteTime(0us);
    ASSERT_TRUE(radio.Start());
    CSessionRig rig;
    CRadioSession& session = rig.Session();
    session.FillPorts({radio.SlavePath()});
    session.StartProbe();
    ASSERT_TRUE(session.WaitForProbe(5000));
    ASSERT_TRUE(session.IsPortOpen());
    const int handshakes = radio.Core().handshakes;

    bool portOpen = true;
    bool probeIdle = false;
    std::optional<OperationOutcome> operation;
    LineFacts line;
    const bool ran = session.RunWithLineFree([&] {
        portOpen = session.IsPortOpen();
        line = TestLine(radio.SlavePath());
        // Asked for meanwhile, the probe waits; so does an operation.
        session.StartProbe();
        probeIdle = session.WaitForProbe(0);
        operation = session.Run(true);
    });

    EXPECT_TRUE(ran);
    EXPECT_FALSE(portOpen);
    EXPECT_EQ(line.answer, LineAnswer::Identification) << BytesText(line.bytes);
    EXPECT_TRUE(probeIdle);
    EXPECT_FALSE(operation.has_value());
    // The check's own handshake, then the probe's that finds the radio again.
    ASSERT_TRUE(session.WaitForProbe(5000));
    EXPECT_TRUE(session.IsPortOpen());
    EXPECT_EQ(session.SelectedPortName(), radio.SlavePath());
    EXPECT_GE(radio.Core().handshakes, handshakes + 2);
    // And an operation runs again.
    const CSessionRig::Outcome read = rig.RunOperation(true, radio.SlavePath(), 1000ms);
    EXPECT_EQ(read.result, RESULT_DONE) << read.message;
}

} // namespace
