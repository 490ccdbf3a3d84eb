// Worker threads shared by every conversion of a run: whole files and formatting blocks.
#pragma once

#include <climits>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vembra {

/// A fixed set of threads running tasks of two kinds: urgent ones (formatting a block of
/// a report that is waiting for it) before ordinary ones (converting a whole file).
/// A thread that waits for an urgent task of its own runs other urgent tasks meanwhile,
/// so one large file and many small files alike keep every thread busy.
/// An exception that escapes a task never ends a thread (nor the process): the first one
/// is kept and rethrown by WaitIdle.
class WorkPool {
public:
    /// Starts threads threads (0 is allowed: the submitting threads then do all the work).
    /// When the system refuses one, the pool keeps half of those it started (Threads()).
    explicit WorkPool(int threads);
    /// Runs every task still queued, then stops the threads.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    /// Number of threads of the pool.
    int Threads() const { return static_cast<int>(m_threads.size()); }
    /// Queues a task that another task waits for.
    void SubmitUrgent(std::function<void()> task);
    /// Queues an ordinary task.
    void Submit(std::function<void()> task);
    /// Runs one queued urgent task on the calling thread; false when there was none.
    bool RunUrgent();
    /// True when no thread of the pool waits for work: then a waiting thread had better
    /// run urgent tasks itself.
    bool AllBusy();
    /// Waits until done() holds; meanwhile, whenever no thread of the pool waits for work,
    /// runs queued urgent tasks on the calling thread. done is called with the pool's lock
    /// held (it must not call the pool); whoever changes what it reads calls Wake() after.
    void HelpUntil(const std::function<bool()>& done);
    /// Tells the threads in HelpUntil that what they wait for may have changed.
    void Wake();
    /// Waits until every queued and running task has ended; then rethrows the first
    /// exception that escaped a task since the last call, if any.
    void WaitIdle();
    /// The index of the pool thread that calls it (0 to Threads() − 1), or −1 elsewhere.
    static int WorkerIndex();

private:
    void Loop(int index);
    /// Ends the threads from index kept on, which have no work yet.
    void KeepThreads(int kept);
    void RunTask(std::function<void()>& task);
    void Finished();
    void WaitAllEnded();
    std::function<void()> TakeUrgent();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::condition_variable m_help;
    std::deque<std::function<void()>> m_urgent;
    std::deque<std::function<void()>> m_ordinary;
    int m_busy = 0;
    int m_idleThreads = 0;
    int m_helpers = 0;
    std::exception_ptr m_escaped;
    bool m_stop = false;
    int m_kept = INT_MAX; ///< threads of this index and above end
    std::vector<std::thread> m_threads;
};

} // namespace vembra
