// The entries of a run opened, settled in batch order and written by the pool's threads.
#include "run/RunJobs.h"

#include "report/output/WorkPool.h"
#include "report/table/FileTables.h"
#include "tools/Errors.h"
#include "tools/Paths.h"

#include <chrono>

namespace vembra {

namespace {

/// How long a wait of the run's thread lasts at most, so that it keeps serving its window.
constexpr std::chrono::milliseconds kWaitSlice{10};

std::string ReportKey(const std::string& report)
{
    return LexicallyNormal(report);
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
    if (job.error)
        return; // refused before the run began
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
    } catch (const FileChangedError& e) {
        job.told = e.what(); // its earlier report kept, as for a write error
    } catch (const TableError& e) {
        // A data set that cannot be compensated spoils only its own file's tables.
        job.told = e.what();
    } catch (const RunCancelled&) {
        job.cancelled = true; // the temporary went with the report file
    } catch (...) {
        job.error = std::current_exception();
    }
    job.stream.reset();
}

RunJobs::RunJobs(std::vector<std::unique_ptr<EntryJob>> jobs, WorkPool& pool, char decimalSeparator,
                 const TableOptions& tables, const std::string& folder, bool asks)
    : m_jobs(std::move(jobs)), m_pool(pool), m_separator(decimalSeparator), m_tables(tables), m_turns(m_jobs.size()),
      m_stages(m_jobs.size(), Stage::Queued), m_keys(m_jobs.size()), m_folder(folder), m_asks(asks),
      m_running(static_cast<int>(m_jobs.size()))
{
    for (const std::unique_ptr<EntryJob>& job : m_jobs)
        job->progress.CancelOn(m_cancelled);
    // The pool takes its ordinary tasks first come, first served: an entry's task starts
    // only after every earlier one has, so the one an entry waits for is always under way.
    for (const std::unique_ptr<EntryJob>& job : m_jobs)
        m_pool.Submit([this, &entry = *job] { Task(entry); });
}

RunJobs::~RunJobs()
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_stopped = true;
    WakeAll();
    m_runWakes.wait(hold, [this] { return m_running == 0; });
}

void RunJobs::Task(EntryJob& job)
{
    OpenEntry(job);
    if (const Stage stage = WaitForTurn(job); stage != Stage::Writing) {
        job.stream.reset();
        std::lock_guard<std::mutex> hold(m_lock);
        Finish(job, stage != Stage::Skipped); // a skipped entry is still retired in its turn
        return;
    }
    WriteEntry(
        job, job.progress, [&job](int q) { job.progress.StartDataSet(q); }, m_separator, m_tables, &m_pool);
    std::lock_guard<std::mutex> hold(m_lock);
    m_writing.erase(m_keys[static_cast<std::size_t>(job.index)]);
    Finish(job, false);
    SettleOpened(); // the next entry may wait for this report's name
}

/// Marks the opened entry, settles what can be settled now and waits until the entry's report
/// is begun (Writing) or it is skipped; any other stage when the run ended before that.
RunJobs::Stage RunJobs::WaitForTurn(EntryJob& job)
{
    const auto index = static_cast<std::size_t>(job.index);
    std::unique_lock<std::mutex> hold(m_lock);
    m_stages[index] = Stage::Opened;
    SettleOpened();
    m_turns[index].wait(
        hold, [&] { return m_stopped || m_stages[index] == Stage::Writing || m_stages[index] == Stage::Skipped; });
    return m_stages[index];
}

/// Settles the entries next in batch order that can be settled now and begins their reports,
/// waking the thread of each (and of each skipped one); called with m_lock held.
void RunJobs::SettleOpened()
{
    while (!m_stopped && static_cast<std::size_t>(m_settled) < m_jobs.size() &&
           (m_stages[static_cast<std::size_t>(m_settled)] == Stage::Skipped ||
            SettleNext(*m_jobs[static_cast<std::size_t>(m_settled)])))
        m_turns[static_cast<std::size_t>(m_settled++)].notify_one();
}

/// Names the entry next in batch order when its thread has opened it and it settles alone,
/// hands it to the run's thread when it does not, and begins its report once named; true when
/// its report is begun.
bool RunJobs::SettleNext(EntryJob& job)
{
    Stage& stage = m_stages[static_cast<std::size_t>(job.index)];
    if (stage == Stage::Opened && !SettlesAlone(job)) {
        stage = Stage::WaitsForRun;
        m_runWakes.notify_all();
    } else if (stage == Stage::Opened) {
        job.chosen.assign(static_cast<std::size_t>(job.stream->DataSetCount()), true);
        job.report = ReportFileName(m_folder, job.reportName);
        stage = Stage::Named;
    }
    return stage == Stage::Named && BeginReport(job);
}

/// Begins the named entry's report unless an earlier report of the same name is still being
/// written: the later of the two is begun once the earlier has ended, so that it wins.
bool RunJobs::BeginReport(EntryJob& job)
{
    const auto index = static_cast<std::size_t>(job.index);
    std::string key = ReportKey(job.report);
    if (m_writing.contains(key))
        return false;
    m_writing.insert(key);
    m_keys[index] = std::move(key);
    m_stages[index] = Stage::Writing;
    return true;
}

bool RunJobs::SettlesAlone(const EntryJob& job) const
{
    return !job.error && job.messages.Empty() && !job.stream->Failed() && (job.stream->DataSetCount() == 1 || !m_asks);
}

/// The job's task ends; called with m_lock held.
void RunJobs::Finish(EntryJob& job, bool dropped)
{
    const auto index = static_cast<std::size_t>(job.index);
    job.dropped = dropped;
    m_stages[index] = Stage::Done;
    // The run's thread is woken only when it has something to do: a worker's steps do not
    // cost it a wake-up each.
    if (--m_running == 0)
        m_runWakes.notify_all();
}

/// Every waiting thread looks again whether the run has ended; called with m_lock held.
void RunJobs::WakeAll()
{
    for (std::condition_variable& turn : m_turns)
        turn.notify_all();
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

void RunJobs::Settled(EntryJob& job, Settlement settlement, const std::string& folder, bool asks)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_folder = folder;
    m_asks = asks;
    m_stages[static_cast<std::size_t>(job.index)] = settlement == Settlement::Skip ? Stage::Skipped : Stage::Named;
    if (settlement == Settlement::Stop) {
        m_stopped = true;
        WakeAll();
        return;
    }
    SettleOpened(); // this entry, and the later ones opened meanwhile
}

const EntryJob* RunJobs::Oldest()
{
    // m_taken is the run's thread's own; the job it points at is not freed before the run ends.
    return m_taken < m_jobs.size() ? m_jobs[m_taken].get() : nullptr;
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
    WakeAll();
}

void RunJobs::Cancel()
{
    m_cancelled.store(true, std::memory_order_relaxed);
    Stop();
}

bool RunJobs::Ended()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_running == 0 && m_taken == m_stages.size();
}

} // namespace vembra
