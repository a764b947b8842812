#pragma once

#include "link/PortDiscovery.h"

// std
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class CPortGate;
class CPortListMirror;
class ICommPort;

// Serial devices coming and going, made changes of the port list under the exclusive gate
// without keeping the caller (the window's thread) waiting for the gate. A change that finds
// the gate free and nothing queued before it is made at once on the caller's thread, as it
// always was. Otherwise (a probe pass holds the gate) it queues, and a thread of the queue's own
// waits for the gate as every list change does (500 ms, then it goes on without it) and makes
// the changes in the order they came: the pass still sees a list that holds still, and the
// window does not freeze under the user's hand.
//
// Threads: Post from one thread (the window's), Stop and WaitUntilIdle from any. For a queued
// change the list's selection handler and onQueuedChange run on the queue's thread and must not
// wait for the caller of Post.
class CPortChangeQueue
{
public:
    // Keeps references to everything; all must outlive the queue (or call Stop first).
    CPortChangeQueue(CPortGate& gate, CPortListMirror& list, const ICommPort& port);
    // Stops and joins the queue's thread.
    ~CPortChangeQueue();
    CPortChangeQueue(const CPortChangeQueue&) = delete;
    CPortChangeQueue& operator=(const CPortChangeQueue&) = delete;

    // Called on the queue's thread after each change it made, with whether an arrival selected
    // its entry (set before the first Post).
    void SetOnQueuedChange(std::function<void(bool selected)> onQueuedChange)
    {
        m_onQueuedChange = std::move(onQueuedChange);
    }

    // An arrival is inserted and, when no port is open, selected (HandlePortArrival); a removal
    // takes the entry out. True when the change was made before Post returned, false when it
    // was queued (or the queue is stopped: then it is dropped).
    bool Post(PortChange change, const std::string& name);

    // For shut-down: drops the queued changes, ends the thread's wait for the gate (the gate's
    // waits are cancelled for good, as the probe's Stop does) and joins it; later Posts are
    // dropped.
    void Stop();
    // Waits until no change is queued or being made; false on time-out.
    bool WaitUntilIdle(std::uint32_t timeoutMs);

private:
    struct Change
    {
        PortChange kind = PortChange::Arrival;
        std::string name;
    };

    void Run();

    CPortGate& m_gate;
    CPortListMirror& m_list;
    const ICommPort& m_port;
    std::function<void(bool)> m_onQueuedChange;

    mutable std::mutex m_mutex; // guards every field below
    std::condition_variable m_idle;
    std::deque<Change> m_queue;
    bool m_busy = false;    // a change is being made on the caller's thread
    bool m_running = false; // the queue's thread runs
    bool m_stopped = false;
    std::thread m_thread;
};
