/*
 * Test doubles for a serial link. CFakeLine is an in-memory line registered by name in a
 * process-wide map, and CFakeCommPort implements ICommPort by opening a line through that map.
 * Bytes the test Sends queue in toPort, where the port's reader thread takes them in chunks and
 * passes them to its ICommPortProcess receiver. Bytes the port writes collect in fromPort for the
 * test to Receive, and onWrite lets the test answer each write as it happens. Both sides share the
 * line's mutex and condition variable; held lets only one port have a line open at a time.
 */
#pragma once

#include "link/CommPort.h"
#include "link/ICommPort.h"
#include "link/ICommPortProcess.h"

// std
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An in-memory serial line known by name; the test is its far end. CFakeCommPort opens it.
class CFakeLine
{
public:
    // Registers itself under its name; a second line with the same name replaces the first in the
    // registry.
    explicit CFakeLine(std::string name) : m_name(std::move(name))
    {
        std::lock_guard lock(RegistryMutex());
        Registry()[m_name] = this;
    }
    // Hangs up first, so the reader thread of a port holding the line wakes and leaves its loop,
    // then removes the name from the registry.
    ~CFakeLine()
    {
        HangUp();
        std::lock_guard lock(RegistryMutex());
        Registry().erase(m_name);
    }
    // Not copyable, because the registry stores this object's address.
    CFakeLine(const CFakeLine&) = delete;
    CFakeLine& operator=(const CFakeLine&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_name; }

    void Send(const std::vector<std::uint8_t>& bytes)
    {
        std::lock_guard lock(mutex);
        toPort.insert(toPort.end(), bytes.begin(), bytes.end());
        changed.notify_all();
    }

    // Waits in steps of quietMs and stops after a step that brought no new bytes, or after maxMs
    // in all, then returns and clears everything in fromPort. Any notify on the condition
    // variable, a Send included, also ends a step early, and an unchanged count then ends the
    // wait.
    std::vector<std::uint8_t> Receive(int quietMs = 100, int maxMs = 2000)
    {
        std::unique_lock lock(mutex);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        std::size_t seen = fromPort.size();
        while (std::chrono::steady_clock::now() < end) {
            changed.wait_for(lock, std::chrono::milliseconds(quietMs));
            if (fromPort.size() == seen)
                break;
            seen = fromPort.size();
        }
        std::vector<std::uint8_t> got(fromPort.begin(), fromPort.end());
        fromPort.clear();
        return got;
    }

    // After this the reader loop stops, Write throws CErrorSetOutput and Open refuses the line.
    void HangUp()
    {
        std::lock_guard lock(mutex);
        hungUp = true;
        changed.notify_all();
    }

    static CFakeLine* Find(const std::string& name)
    {
        std::lock_guard lock(RegistryMutex());
        const auto it = Registry().find(name);
        return it == Registry().end() ? nullptr : it->second;
    }

    // Shared by the test's thread, the port's reader thread and writers; the reader holds it
    // except while OnReceive runs.
    std::mutex mutex; // guards everything below
    std::condition_variable changed;
    std::deque<std::uint8_t> toPort;
    std::vector<std::uint8_t> fromPort;
    bool hungUp = false;
    // Set by Open and cleared by the reader thread as it exits.
    bool held = false; // a port has it open
    // The far end's reaction to each write, on the writer's thread with no lock held (set
    // before the line is used).
    std::function<void(const std::vector<std::uint8_t>&)> onWrite;

private:
    // Function-local statics, so the registry and its mutex exist before the first line registers,
    // whatever the order of static initialisation.
    static std::map<std::string, CFakeLine*>& Registry()
    {
        static std::map<std::string, CFakeLine*> lines;
        return lines;
    }
    static std::mutex& RegistryMutex()
    {
        static std::mutex m;
        return m;
    }

    std::string m_name;
};

// A serial port over CFakeLine with the same contract as CCommPort (exclusive, reader thread,
// read chunks with the n x 1 ms + 5 ms window, OnClosed once).
class CFakeCommPort : public ICommPort
{
public:
    // The receiver is not owned; it gets OnStarted, OnReceive and OnClosed from the reader thread.
    explicit CFakeCommPort(ICommPortProcess* receiver) : m_receiver(receiver) {}
    virtual ~CFakeCommPort() { Close(); }

    // Reopening the current name while open returns true and changes nothing; any other name first
    // stops the current reader. On failure LastOpenError gives NotFound for an unregistered or
    // hung-up line and Busy when another port holds it. Success drops bytes queued before the
    // open, marks the line held and starts the reader.
    bool Open(const std::string& name) override
    {
        std::lock_guard lifecycle(m_lifecycle);
        if (m_open && PortName() == name)
            return true;
        StopReader();
        CFakeLine* line = CFakeLine::Find(name);
        m_openError = PortOpenError::NotFound;
        if (!line)
            return false;
        {
            std::lock_guard lock(line->mutex);
            m_openError = line->held ? PortOpenError::Busy : PortOpenError::NotFound;
            if (line->held || line->hungUp)
                return false;
            m_openError = PortOpenError::None;
            line->held = true;
            line->toPort.clear();
        }
        m_line = line;
        {
            std::lock_guard lock(m_nameMutex);
            m_name = name;
        }
        m_stop = false;
        m_open = true;
        m_reader = std::thread([this] { Run(); });
        return true;
    }

    // Close relies on the reader thread to send OnClosed, clear the name and reset m_open. Closing
    // a port that is not open finds no line and no thread, and still returns true.
    bool Close() override
    {
        std::lock_guard lifecycle(m_lifecycle);
        StopReader();
        return true;
    }

    // Bytes are appended under both locks and reported as all written; a closed port or a hung-up
    // line throws CErrorSetOutput. onWrite runs after the locks are released, so a reaction can
    // Send to the line or write again without deadlocking.
    int Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t* written) override
    {
        CFakeLine* line = nullptr;
        {
            std::lock_guard lock(m_writeMutex);
            line = m_open ? m_line.load() : nullptr;
            if (!line)
                throw CErrorSetOutput();
            std::lock_guard lineLock(line->mutex);
            if (line->hungUp)
                throw CErrorSetOutput();
            line->fromPort.insert(line->fromPort.end(), data, data + count);
            line->changed.notify_all();
        }
        if (written)
            *written = count;
        if (line->onWrite)
            line->onWrite(std::vector<std::uint8_t>(data, data + count));
        return 1;
    }

    [[nodiscard]] bool IsOpen() const override { return m_open; }
    [[nodiscard]] std::string PortName() const override
    {
        std::lock_guard lock(m_nameMutex);
        return m_name;
    }
    // The reader reads this on every wake; 0 delivers whatever has arrived, up to 1024 bytes per
    // OnReceive.
    void SetReadChunk(std::uint32_t bytes) override { m_chunk = bytes; }
    [[nodiscard]] std::uint32_t ReadChunk() const override { return m_chunk; }
    [[nodiscard]] PortOpenError LastOpenError() const override { return m_openError; }
    [[nodiscard]] std::uint32_t ReceiveActivity() const override { return m_activity; }

private:
    // m_stop is set under the line's mutex, so the reader cannot miss the wake between checking
    // its predicate and waiting; the join then waits for Run's teardown.
    void StopReader()
    {
        if (CFakeLine* line = m_line.load()) {
            std::lock_guard lock(line->mutex);
            m_stop = true;
            line->changed.notify_all();
        }
        if (m_reader.joinable())
            m_reader.join();
    }

    void Run()
    {
        CFakeLine& line = *m_line;
        m_receiver->OnStarted();
        std::unique_lock lock(line.mutex);
        for (;;) {
            line.changed.wait(lock, [&] { return m_stop || line.hungUp || !line.toPort.empty(); });
            if (m_stop || line.hungUp)
                break;
            // Counts wakes that found bytes to read.
            ++m_activity;
            const std::uint32_t chunk = m_chunk;
            std::vector<std::uint8_t> got;
            auto take = [&](std::size_t want) {
                while (!line.toPort.empty() && got.size() < want) {
                    got.push_back(line.toPort.front());
                    line.toPort.pop_front();
                }
            };
            // With a chunk of n bytes the reader waits at most n + 5 ms from the first byte for
            // the chunk to fill, e.g. 37 ms for a chunk of 32. Whatever has arrived by then is
            // delivered short, and a stop or hang-up in that window still delivers the partial
            // chunk before the loop ends.
            if (chunk == 0) {
                take(1024);
            } else {
                const auto deadline =
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(chunk + 5);
                take(chunk);
                while (got.size() < chunk &&
                       line.changed.wait_until(
                           lock, deadline,
                           [&] { return m_stop || line.hungUp || !line.toPort.empty(); }) &&
                       !m_stop && !line.hungUp)
                    take(chunk);
            }
            // The lock is released around OnReceive, so the receiver can write to the port and the
            // test can Send meanwhile.
            lock.unlock();
            m_receiver->OnReceive(got.data(), static_cast<std::uint32_t>(got.size()));
            lock.lock();
        }
        // Teardown on the reader thread: free the line for another port, call OnClosed without the
        // lock and clear the name. m_open and m_line are reset last, under the write mutex, so a
        // Write in progress finishes before the line is dropped.
        line.held = false;
        lock.unlock();
        m_receiver->OnClosed();
        {
            std::lock_guard nameLock(m_nameMutex);
            m_name.clear();
        }
        std::lock_guard writeLock(m_writeMutex);
        m_open = false;
        m_line = nullptr;
    }

    ICommPortProcess* m_receiver;
    std::mutex m_lifecycle;         // serialises Open and Close
    std::mutex m_writeMutex;        // one write at a time
    mutable std::mutex m_nameMutex; // guards m_name
    std::string m_name;
    std::atomic<CFakeLine*> m_line{nullptr};
    std::thread m_reader;
    std::atomic<bool> m_open{false};
    bool m_stop = false; // guarded by the line's mutex
    std::atomic<std::uint32_t> m_chunk{0};
    std::atomic<std::uint32_t> m_activity{0};
    std::atomic<PortOpenError> m_openError{PortOpenError::None};
};
