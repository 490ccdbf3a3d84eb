// Worker threads shared by every conversion of a run: whole files and formatting blocks.
#include "report/WorkPool.h"

namespace vembra {

namespace {
// Stays -1 on a thread that runs no Loop, so WorkerIndex tells a worker from an outside thread.
thread_local int t_workerIndex = -1;
}

WorkPool::WorkPool(int threads)
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this, i] { Loop(i); });
}

WorkPool::~WorkPool()
{
    // Queued tasks still run before the stop; without threads they run here, on the destroying
    // thread.
    WaitIdle();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

int WorkPool::WorkerIndex() { return t_workerIndex; }

// An urgent task overtakes every queued ordinary one but interrupts none already running.
void WorkPool::SubmitUrgent(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_urgent.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void WorkPool::Submit(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_ordinary.push_back(std::move(task));
    }
    m_wake.notify_one();
}

// Lets the calling thread do one queued urgent task itself; false means none is queued, though
// some may still be running elsewhere.
bool WorkPool::RunUrgent()
{
    std::function<void()> task;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_urgent.empty())
            return false;
        task = std::move(m_urgent.front());
        m_urgent.pop_front();
        // Counted under the lock that took the task, or WaitIdle could see empty queues and return
        // too early.
        ++m_busy;
    }
    task();
    Finished();
    return true;
}

bool WorkPool::AllBusy()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_idleThreads == 0;
}

void WorkPool::Finished()
{
    std::lock_guard<std::mutex> hold(m_lock);
    // With two last tasks running, the first to end leaves m_busy at 1 and wakes nobody; the
    // second reaches 0.
    if (--m_busy == 0 && m_urgent.empty() && m_ordinary.empty())
        m_idle.notify_all();
}

// Must not be called from a pool thread's task: that task keeps m_busy above 0, so the wait would
// never end.
void WorkPool::WaitIdle()
{
    // Without threads of its own the pool's queued work is done here.
    if (m_threads.empty()) {
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard<std::mutex> hold(m_lock);
                auto& queue = !m_urgent.empty() ? m_urgent : m_ordinary;
                if (queue.empty())
                    return;
                task = std::move(queue.front());
                queue.pop_front();
            }
            task();
        }
    }
    std::unique_lock<std::mutex> hold(m_lock);
    m_idle.wait(hold, [this] { return m_busy == 0 && m_urgent.empty() && m_ordinary.empty(); });
}

void WorkPool::Loop(int index)
{
    t_workerIndex = index;
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        ++m_idleThreads;
        m_wake.wait(hold, [this] { return m_stop || !m_urgent.empty() || !m_ordinary.empty(); });
        --m_idleThreads;
        // Both queues are empty here only after m_stop, so a stopping worker first empties them.
        if (m_urgent.empty() && m_ordinary.empty())
            return;
        auto& queue = !m_urgent.empty() ? m_urgent : m_ordinary;
        std::function<void()> task = std::move(queue.front());
        queue.pop_front();
        ++m_busy;
        // Unlocked so that the task can submit more work; an exception leaving it would terminate
        // the program.
        hold.unlock();
        task();
        hold.lock();
        if (--m_busy == 0 && m_urgent.empty() && m_ordinary.empty())
            m_idle.notify_all();
    }
}

} // namespace vembra
