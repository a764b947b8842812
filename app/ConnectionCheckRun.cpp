#include "ConnectionCheckRun.h"

#include "file/TraceLog.h"

CConnectionCheckRun::~CConnectionCheckRun()
{
    Stop();
    // Calls still queued are dropped: their receivers may be gone.
    m_calls.Shutdown();
}

bool CConnectionCheckRun::Start(std::function<void(const std::string&)> port,
                                std::function<void(const Result&)> done)
{
    if (m_running.exchange(true))
        return false;
    // The thread before has told its result: it has ended or is just ending.
    if (m_worker.joinable())
        m_worker.join();
    m_cancelled = false;
    m_worker =
        std::thread([this, port = std::move(port), done = std::move(done)] { Work(port, done); });
    return true;
}

void CConnectionCheckRun::Stop()
{
    Cancel();
    if (m_worker.joinable())
        m_worker.join();
}

std::string CConnectionCheckRun::LastReport() const
{
    const std::lock_guard lock(m_lastMutex);
    return m_last;
}

void CConnectionCheckRun::Work(const std::function<void(const std::string&)>& port,
                               const std::function<void(const Result&)>& done)
{
    Result result;
    const std::string started = TraceTimeText();
    result.ran = m_session.RunWithLineFree([&] {
        const std::unique_ptr<IConnectionSystem> system =
            m_system ? m_system() : CreateConnectionSystem();
        const ConnectionReport report = RunConnectionCheck(
            *system,
            [&](const std::string& name) {
                m_calls.Post([port, name] { port(name); });
                return m_tester ? m_tester(name) : TestLine(name);
            },
            {}, [this] { return m_cancelled.load(); });
        result.cancelled = m_cancelled.load();
        result.radioAnswered = report.RadioAnswered();
        result.text = ConnectionReportText(report);
    });
    if (result.ran && !result.cancelled) {
        const std::lock_guard lock(m_lastMutex);
        m_last = started + "\n" + result.text;
    }
    // Running until the window has the result: a check started in between would have its
    // window show this one's end.
    m_calls.Post([this, done, result] {
        m_running = false;
        done(result);
    });
}
