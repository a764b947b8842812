#include "link/PortChangeQueue.h"

#include "link/PortGate.h"
#include "link/PortList.h"

// std
#include <chrono>

CPortChangeQueue::CPortChangeQueue(CPortGate& gate, CPortListMirror& list, const ICommPort& port)
    : m_gate(gate), m_list(list), m_port(port)
{}

CPortChangeQueue::~CPortChangeQueue()
{
    Stop();
}

bool CPortChangeQueue::Post(PortChange change, const std::string& name)
{
    bool atOnce = false;
    std::thread finished;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return false;
        // Tried without waiting, and only behind nothing, so that no change overtakes another.
        atOnce = !m_busy && !m_running && m_gate.Lock(CPortGate::Exclusive, 0);
        if (atOnce) {
            m_busy = true;
        } else {
            m_queue.push_back({change, name});
            if (!m_running) {
                finished = std::move(m_thread);
                m_running = true;
                m_thread = std::thread(&CPortChangeQueue::Run, this);
            }
        }
    }
    // A previous thread has left Run's last lock; joining it takes no time.
    if (finished.joinable())
        finished.join();
    if (!atOnce)
        return false;
    // Made outside the queue's lock: the selection handler may do a good deal (the window's
    // combo follows it and starts a probe).
    CPortGateHold hold(m_gate, std::adopt_lock);
    if (change == PortChange::Arrival)
        HandlePortArrival(hold, m_list, m_port, name);
    else
        HandlePortRemoval(hold, m_list, name);
    std::lock_guard lock(m_mutex);
    m_busy = false;
    m_idle.notify_all();
    return true;
}

void CPortChangeQueue::Run()
{
    for (;;) {
        Change change;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty() || m_stopped) {
                m_queue.clear();
                m_running = false;
                m_idle.notify_all();
                return;
            }
            change = std::move(m_queue.front());
            m_queue.pop_front();
        }
        CPortGateHold hold(m_gate, CPortGate::Exclusive, kListChangeGateMs);
        {
            // Stop cancels the wait: the change is dropped, not made without the gate.
            std::lock_guard lock(m_mutex);
            if (m_stopped)
                continue;
        }
        bool selected = false;
        if (change.kind == PortChange::Arrival)
            selected = HandlePortArrival(hold, m_list, m_port, change.name).selected;
        else
            HandlePortRemoval(hold, m_list, change.name);
        if (m_onQueuedChange)
            m_onQueuedChange(selected);
    }
}

void CPortChangeQueue::Stop()
{
    std::thread thread;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_queue.clear();
        thread = std::move(m_thread);
    }
    if (!thread.joinable())
        return;
    m_gate.CancelWaits();
    if (thread.get_id() != std::this_thread::get_id())
        thread.join();
}

bool CPortChangeQueue::WaitUntilIdle(std::uint32_t timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return !m_busy && !m_running; });
}
