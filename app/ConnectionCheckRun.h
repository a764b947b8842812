#pragma once

#include "link/ConnectionCheck.h"
#include "link/RadioSession.h"
#include "toolkit/UiThreadCall.h"

// Qt
#include <QObject>

// std
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The connection check as the window runs it: on a thread of its own, with the line free of the
// session's probe and operations (CRadioSession::RunWithLineFree), telling the window on its own
// thread which port is being tested and, at the end, the findings as text. Keeps the text of the
// last check that ran to its end for the report a supporter reads.
class CConnectionCheckRun
{
public:
    struct Result
    {
        bool ran = false;       // false: the session did not give the line up (an operation runs)
        bool cancelled = false; // stopped before every port was checked
        bool radioAnswered = false;
        std::string text; // ConnectionReportText
    };
    using SystemFactory = std::function<std::unique_ptr<IConnectionSystem>()>;
    using Tester = std::function<LineFacts(const std::string&)>;

    explicit CConnectionCheckRun(CRadioSession& session) : m_session(session) {}
    // Stops a check under way and waits for its thread.
    ~CConnectionCheckRun();
    CConnectionCheckRun(const CConnectionCheckRun&) = delete;
    CConnectionCheckRun& operator=(const CConnectionCheckRun&) = delete;

    // What reads the machine and what tests a line; unset: the machine's and TestLine. Set
    // before a check starts.
    void SetSources(SystemFactory system, Tester tester)
    {
        m_system = std::move(system);
        m_tester = std::move(tester);
    }

    // Starts a check. `port` gets each port's name as its line test starts, `done` the result;
    // both run on the thread this object was made on (the window's), never after it is gone.
    // False, with nothing started, while a check runs.
    bool Start(std::function<void(const std::string& port)> port,
               std::function<void(const Result&)> done);
    // Asks a check under way to stop after the port it is testing.
    void Cancel() { m_cancelled = true; }
    // From Start until `done` has been called.
    [[nodiscard]] bool IsRunning() const { return m_running.load(); }
    // Cancels and waits for the check's thread (the window's shut-down).
    void Stop();

    // The last finished check for the report: its time and text; empty when none finished.
    [[nodiscard]] std::string LastReport() const;

private:
    void Work(const std::function<void(const std::string&)>& port,
              const std::function<void(const Result&)>& done);

    CRadioSession& m_session;
    SystemFactory m_system;
    Tester m_tester;
    // The context of the calls back: lives on the starting thread, goes before the calls could.
    QObject m_context;
    CUiThreadCall m_calls{&m_context};
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_lastMutex; // guards m_last: written by the check's thread
    std::string m_last;
};
