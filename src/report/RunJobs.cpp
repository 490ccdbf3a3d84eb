// The entries of a run opened, settled in batch order and written by the pool's threads.
#include "report/RunJobs.h"

#include "report/FileTables.h"
#include "report/WorkPool.h"
#include "tools/Errors.h"
#include "tools/Paths.h"

#include <chrono>
#include <filesystem>

namespace vembra {

namespace {

/// How long a wait of the run's thread lasts at most, so that it keeps serving its window.
constexpr std::chrono::milliseconds kWaitSlice{10};

std::string ReportKey(const std::string& report)
{
    return std::filesystem::path(report).lexically_normal().string();
}

} // namespace

void KeptMessages::TellTo(MessageSink& sink)
{
    for (const std::string& text : m_texts)
        sink.Message(text);
    m_texts.clear();
}

void OpenEntry(EntryJob& job)
{
    try {
        job.stream = std::make_unique<TFCStream>(job.path, job.messages);
    } catch (...) {
        // Carried to the run's thread, which ends the run with it.
        job.error = std::current_exception();
    }
}

void WriteEntry(EntryJob& job, EventGauge& gauge, const DataSetStarted& started, char decimalSeparator,
                const TableOptions& tables, WorkPool* pool)
{
    try {
        WriteOutputFiles(job.report, *job.stream, job.chosen, gauge, decimalSeparator, tables, started, pool);
        job.converted = true;
    } catch (const WriteError& e) {
        job.told = e.what();
    } catch (const TruncatedDataError& e) {
        job.told = e.what();
    } catch (const TableError& e) {
        // A data set that cannot be compensated spoils only its own file's tables.
        job.told = e.what();
    } catch (...) {
        job.error = std::current_exception();
    }
    job.stream.reset();
}

RunJobs::RunJobs(std::vector<std::unique_ptr<EntryJob>> jobs, WorkPool& pool, char decimalSeparator,
                 const TableOptions& tables, const std::string& folder, bool asks)
    : m_jobs(std::move(jobs)), m_pool(pool), m_separator(decimalSeparator), m_tables(tables),
      m_stages(m_jobs.size(), Stage::Queued), m_folder(folder), m_asks(asks), m_running(static_cast<int>(m_jobs.size()))
{
    // The pool takes its ordinary tasks first come, first served: an entry's task starts
    // only after every earlier one has, so the one an entry waits for is always under way.
    for (const std::unique_ptr<EntryJob>& job : m_jobs)
        m_pool.Submit([this, &entry = *job] { Task(entry); });
}

RunJobs::~RunJobs()
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_stopped = true;
    m_workersWake.notify_all();
    m_runWakes.wait(hold, [this] { return m_running == 0; });
}

void RunJobs::Task(EntryJob& job)
{
    const auto index = static_cast<std::size_t>(job.index);
    {
        // The reader locks its file: an earlier name of it must have been closed.
        std::unique_lock<std::mutex> hold(m_lock);
        const auto earlier = static_cast<std::size_t>(job.earlierName);
        m_workersWake.wait(hold, [&] { return m_stopped || job.earlierName < 0 || m_stages[earlier] == Stage::Done; });
        if (m_stopped) {
            Finish(job, true);
            return;
        }
    }
    OpenEntry(job);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stages[index] = Stage::Opened;
    }
    std::string key;
    if (!SettleInTurn(job, key)) {
        job.stream.reset();
        std::lock_guard<std::mutex> hold(m_lock);
        Finish(job, true);
        return;
    }
    WriteEntry(
        job, job.progress, [&job](int q) { job.progress.StartDataSet(q); }, m_separator, m_tables, &m_pool);
    std::lock_guard<std::mutex> hold(m_lock);
    m_writing.erase(key);
    Finish(job, false);
}

/// Waits for the entry's turn, settles it (alone or by the run's thread) and marks its report
/// as being written under key, its normalised name; false when the run ended before its
/// report was begun.
bool RunJobs::SettleInTurn(EntryJob& job, std::string& key)
{
    const auto index = static_cast<std::size_t>(job.index);
    std::unique_lock<std::mutex> hold(m_lock);
    m_workersWake.wait(hold, [&] { return m_stopped || m_settled == job.index; });
    if (m_stopped)
        return false;
    if (SettlesAlone(job)) {
        job.chosen.assign(static_cast<std::size_t>(job.stream->DataSetCount()), true);
        job.report = ReportFileName(m_folder, job.caption);
    } else {
        m_stages[index] = Stage::WaitsForRun;
        m_runWakes.notify_all();
        m_workersWake.wait(hold, [&] { return m_stopped || m_stages[index] != Stage::WaitsForRun; });
        if (m_stopped)
            return false;
    }
    // The later of two reports of one name is begun once the earlier has ended, so that it wins.
    key = ReportKey(job.report);
    m_workersWake.wait(hold, [&] { return m_stopped || !m_writing.contains(key); });
    if (m_stopped)
        return false;
    m_writing.insert(key);
    m_stages[index] = Stage::Writing;
    m_lastBegun = job.index;
    ++m_settled;
    m_workersWake.notify_all();
    return true;
}

bool RunJobs::SettlesAlone(const EntryJob& job) const
{
    return !job.error && job.messages.Empty() && !job.stream->Failed && (job.stream->DataSetCount() == 1 || !m_asks);
}

/// The job's task ends; called with m_lock held.
void RunJobs::Finish(EntryJob& job, bool dropped)
{
    job.dropped = dropped;
    m_stages[static_cast<std::size_t>(job.index)] = Stage::Done;
    // The run's thread is woken only when it has something to do: a worker's steps do not
    // cost it a wake-up each.
    if (--m_running == 0)
        m_runWakes.notify_all();
    m_workersWake.notify_all();
}

void RunJobs::WaitAWhile()
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_runWakes.wait_for(hold, kWaitSlice, [this] {
        return m_running == 0 ||
               (static_cast<std::size_t>(m_settled) < m_stages.size() && m_stages[m_settled] == Stage::WaitsForRun);
    });
}

EntryJob* RunJobs::NeedsRun()
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto next = static_cast<std::size_t>(m_settled);
    return next < m_stages.size() && m_stages[next] == Stage::WaitsForRun ? m_jobs[next].get() : nullptr;
}

void RunJobs::Settled(EntryJob& job, bool goOn, const std::string& folder, bool asks)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_folder = folder;
    m_asks = asks;
    if (!goOn)
        m_stopped = true;
    m_stages[static_cast<std::size_t>(job.index)] = Stage::SettledByRun;
    m_workersWake.notify_all();
}

const EntryJob* RunJobs::LastBegun()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_lastBegun >= 0 ? m_jobs[static_cast<std::size_t>(m_lastBegun)].get() : nullptr;
}

EntryJob* RunJobs::TakeFinished()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_taken >= m_stages.size() || m_stages[m_taken] != Stage::Done)
        return nullptr;
    return m_jobs[m_taken++].get();
}

void RunJobs::Stop()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_stopped = true;
    m_workersWake.notify_all();
}

bool RunJobs::Ended()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_running == 0 && m_taken == m_stages.size();
}

} // namespace vembra
