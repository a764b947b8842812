// The connection check's look at the line: the handshake as the radio probe sends it, and
// everything that comes back with its time.

#include "link/CommPort.h"
#include "link/ConnectionCheck.h"
#include "link/RadioProbe.h"
#include "link/RadioProtocol.h"

// std
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

// More than an identification with an echo before it; a noisy line is cut there.
constexpr std::size_t kKeptBytes = 48;

// Collects what the port delivers, with the time of the first and the last byte.
class CLineListener final : public ICommPortProcess
{
public:
    virtual ~CLineListener() = default;

    void Begin()
    {
        std::lock_guard lock(m_mutex);
        m_start = Clock::now();
        m_bytes.clear();
        m_first = m_last = -1;
    }
    void OnReceive(const std::uint8_t* data, std::uint32_t count) override
    {
        if (count == 0)
            return;
        std::lock_guard lock(m_mutex);
        const int ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count());
        if (m_first < 0)
            m_first = ms;
        m_last = ms;
        const std::size_t room = kKeptBytes - std::min(kKeptBytes, m_bytes.size());
        m_bytes.insert(m_bytes.end(), data, data + std::min<std::size_t>(room, count));
        m_changed.notify_all();
    }
    // True as soon as the identification is among the bytes, false after `ms` without it.
    bool WaitIdentification(std::uint32_t ms)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] {
            const auto& ident = CRadioProtocol::kIdentification;
            return std::search(m_bytes.begin(), m_bytes.end(), ident.begin(), ident.end()) !=
                   m_bytes.end();
        });
    }
    void Into(LineFacts& facts)
    {
        std::lock_guard lock(m_mutex);
        facts.bytes = m_bytes;
        facts.firstByteMs = m_first;
        facts.lastByteMs = m_last;
    }

private:
    std::mutex m_mutex; // guards everything below
    std::condition_variable m_changed;
    Clock::time_point m_start = Clock::now();
    std::vector<std::uint8_t> m_bytes;
    int m_first = -1;
    int m_last = -1;
};

} // namespace

LineFacts TestLine(const std::string& name)
{
    LineFacts facts;
    CLineListener listener;
    CCommPort port(&listener);
    if (!port.Open(name)) {
        facts.openError = port.LastOpenError();
        return facts;
    }
    port.SetReadChunk(CRadioProbe::kReadChunk);
    std::uint32_t activity = port.ReceiveActivity();
    listener.Begin();
    try {
        std::uint32_t written = 0;
        if (port.Write(CRadioProtocol::kHandshake.data(),
                       static_cast<std::uint32_t>(CRadioProtocol::kHandshake.size()),
                       &written) == 0)
            facts.writeFailed = true;
    } catch (const CErrorSetOutput&) {
        facts.writeFailed = true;
    }
    // The probe's waits: its answer time, one latency tick for a first piece, and steps while
    // bytes keep coming. What the probe would miss, the check misses too.
    if (!listener.WaitIdentification(CRadioProbe::kAnswerWaitMs) &&
        !(port.ReceiveActivity() == activity &&
          listener.WaitIdentification(CRadioProbe::kLateAnswerGraceMs))) {
        for (std::uint32_t waited = 0; waited < CRadioProbe::kLateAnswerLimitMs;
             waited += CRadioProbe::kLateAnswerStepMs) {
            const std::uint32_t now = port.ReceiveActivity();
            if (now == activity)
                break;
            activity = now;
            if (listener.WaitIdentification(CRadioProbe::kLateAnswerStepMs))
                break;
        }
    }
    port.Close();
    listener.Into(facts);
    facts.answer = ClassifyAnswer(facts.bytes);
    return facts;
}
