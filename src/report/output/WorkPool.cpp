// Worker threads shared by every conversion of a run: whole files and formatting blocks.
#include "report/output/WorkPool.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

namespace vembra {

namespace {
thread_local int t_workerIndex = -1;
}

WorkPool::WorkPool(int threads)
{
    // A system that refuses a thread (a limit on address space or on processes) is near its
    // limit: half the threads started are given back, so that their work finds memory;
    // with none, the submitting threads do the work.
    try {
        m_threads.reserve(static_cast<std::size_t>(std::max(threads, 0)));
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this, i] { Loop(i); });
    } catch (const std::system_error&) {
        KeepThreads(static_cast<int>(m_threads.size() + 1) / 2);
    } catch (const std::bad_alloc&) {
        KeepThreads(static_cast<int>(m_threads.size() + 1) / 2);
    }
}

void WorkPool::KeepThreads(int kept)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_kept = kept;
    }
    m_wake.notify_all();
    for (std::size_t i = static_cast<std::size_t>(kept); i < m_threads.size(); ++i)
        m_threads[i].join();
    m_threads.resize(static_cast<std::size_t>(kept));
}

WorkPool::~WorkPool()
{
    WaitAllEnded();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

int WorkPool::WorkerIndex()
{
    return t_workerIndex;
}

void WorkPool::SubmitUrgent(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_urgent.push_back(std::move(task));
        if (m_helpers > 0)
            m_help.notify_all();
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

std::function<void()> WorkPool::TakeUrgent()
{
    std::function<void()> task = std::move(m_urgent.front());
    m_urgent.pop_front();
    ++m_busy;
    return task;
}

void WorkPool::RunTask(std::function<void()>& task)
{
    try {
        task();
    } catch (...) {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_escaped)
            m_escaped = std::current_exception();
    }
    task = nullptr; // what the task holds goes before the pool counts it as ended
}

bool WorkPool::RunUrgent()
{
    std::function<void()> task;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_urgent.empty())
            return false;
        task = TakeUrgent();
    }
    RunTask(task);
    Finished();
    return true;
}

bool WorkPool::AllBusy()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_idleThreads == 0;
}

void WorkPool::HelpUntil(const std::function<bool()>& done)
{
    std::unique_lock<std::mutex> hold(m_lock);
    while (!done()) {
        if (m_idleThreads == 0 && !m_urgent.empty()) {
            std::function<void()> task = TakeUrgent();
            hold.unlock();
            RunTask(task);
            Finished();
            hold.lock();
            continue;
        }
        ++m_helpers;
        m_help.wait(hold);
        --m_helpers;
    }
}

void WorkPool::Wake()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_helpers > 0)
        m_help.notify_all();
}

void WorkPool::Finished()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (--m_busy == 0 && m_urgent.empty() && m_ordinary.empty())
        m_idle.notify_all();
}

void WorkPool::WaitAllEnded()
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
            RunTask(task);
        }
    }
    std::unique_lock<std::mutex> hold(m_lock);
    m_idle.wait(hold, [this] { return m_busy == 0 && m_urgent.empty() && m_ordinary.empty(); });
}

void WorkPool::WaitIdle()
{
    WaitAllEnded();
    std::exception_ptr escaped;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        escaped = std::exchange(m_escaped, nullptr);
    }
    if (escaped)
        std::rethrow_exception(escaped);
}

void WorkPool::Loop(int index)
{
    t_workerIndex = index;
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        ++m_idleThreads;
        m_wake.wait(hold, [&] { return m_stop || index >= m_kept || !m_urgent.empty() || !m_ordinary.empty(); });
        --m_idleThreads;
        if (index >= m_kept)
            return; // given back before any work was queued
        // A thread that waits for its own blocks may now have to format them itself.
        if (m_helpers > 0)
            m_help.notify_all();
        if (m_urgent.empty() && m_ordinary.empty())
            return;
        std::function<void()> task;
        if (!m_urgent.empty()) {
            task = TakeUrgent();
        } else {
            task = std::move(m_ordinary.front());
            m_ordinary.pop_front();
            ++m_busy;
        }
        hold.unlock();
        RunTask(task);
        hold.lock();
        if (--m_busy == 0 && m_urgent.empty() && m_ordinary.empty())
            m_idle.notify_all();
    }
}

} // namespace vembra
