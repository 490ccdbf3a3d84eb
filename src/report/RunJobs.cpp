// The entries of a run being opened and written, on worker threads or on the run's own.
#include "report/RunJobs.h"

#include "report/WorkPool.h"
#include "tools/Errors.h"

#include <chrono>
#include <filesystem>

namespace vembra {

namespace {

/// How long a wait for a job lasts at most, so that the run's thread keeps serving its window.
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

RunJobs::RunJobs(WorkPool* pool, char decimalSeparator)
    : m_pool(pool != nullptr && pool->Threads() > 0 ? pool : nullptr), m_separator(decimalSeparator),
      // Enough opened ahead that the threads keep busy while the run's thread, woken only
      // now and then on a busy machine, decides the reports of all that were opened.
      m_limit(m_pool != nullptr ? 8 * m_pool->Threads() + 8 : 1)
{
}

RunJobs::~RunJobs()
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait(hold, [this] { return m_running == 0; });
}

bool RunJobs::HasRoom()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_busy < m_limit;
}

void RunJobs::Open(std::unique_ptr<EntryJob> job)
{
    Slot& slot = m_jobs.emplace_back();
    slot.job = std::move(job);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        ++m_busy;
    }
    EntryJob& opened = *slot.job;
    Run(slot, Stage::Opened, [this, &opened] { OpenNow(opened); });
}

void RunJobs::OpenNow(EntryJob& job) const
{
    try {
        job.stream = std::make_unique<TFCStream>(job.path, job.messages);
    } catch (...) {
        // Carried to the run's thread, which ends the run with it.
        job.error = std::current_exception();
    }
}

EntryJob* RunJobs::NextOpened()
{
    if (m_dropping || m_decided >= m_jobs.size())
        return nullptr;
    Slot& slot = m_jobs[m_decided];
    return StageOf(slot) == Stage::Opened ? slot.job.get() : nullptr;
}

void RunJobs::Write(EntryJob& job, EventGauge& gauge, const DataSetStarted& started)
{
    Slot& slot = m_jobs[m_decided++];
    slot.reportKey = ReportKey(job.report);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        slot.stage = Stage::Writing;
    }
    if (m_pool != nullptr)
        Run(slot, Stage::Done,
            [this, &job] { WriteNow(job, job.progress, [&job](int q) { job.progress.StartDataSet(q); }); });
    else
        Run(slot, Stage::Done, [&] { WriteNow(job, gauge, started); });
}

void RunJobs::WriteNow(EntryJob& job, EventGauge& gauge, const DataSetStarted& started) const
{
    try {
        WriteReportFile(job.report, *job.stream, job.chosen, gauge, m_separator, started, m_pool);
        job.converted = true;
    } catch (const WriteError& e) {
        job.told = e.what();
    } catch (const TruncatedDataError& e) {
        job.told = e.what();
    } catch (...) {
        job.error = std::current_exception();
    }
    job.stream.reset();
}

void RunJobs::Run(Slot& slot, Stage stage, std::function<void()> step)
{
    if (m_pool == nullptr) {
        step();
        Reached(slot, stage);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(m_lock);
        ++m_running;
    }
    // A deque keeps its elements in place when others are added at its end or taken from its
    // front, so the slot stays where the worker finds it.
    m_pool->Submit([this, &slot, stage, step = std::move(step)] {
        step();
        Reached(slot, stage);
    });
}

void RunJobs::Reached(Slot& slot, Stage stage)
{
    // Told under the lock: once it is released, the run may end and destroy the signal.
    std::lock_guard<std::mutex> hold(m_lock);
    slot.stage = stage;
    if (stage == Stage::Done)
        --m_busy;
    if (m_pool != nullptr)
        --m_running;
    ++m_steps;
    m_changed.notify_all();
}

RunJobs::Stage RunJobs::StageOf(const Slot& slot)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return slot.stage;
}

void RunJobs::DropTheRest()
{
    m_dropping = true;
}

bool RunJobs::Writing(const std::string& report)
{
    const std::string key = ReportKey(report);
    std::lock_guard<std::mutex> hold(m_lock);
    for (std::size_t i = 0; i < m_decided; ++i)
        if (m_jobs[i].stage == Stage::Writing && m_jobs[i].reportKey == key)
            return true;
    return false;
}

void RunJobs::WaitAWhile()
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait_for(hold, kWaitSlice, [this] { return m_steps != m_seenSteps; });
    m_seenSteps = m_steps;
}

std::unique_ptr<EntryJob> RunJobs::TakeFinished()
{
    if (m_jobs.empty())
        return nullptr;
    const bool decided = m_decided > 0;
    const Stage stage = StageOf(m_jobs.front());
    if (decided ? stage != Stage::Done : !(m_dropping && stage != Stage::Opening))
        return nullptr;
    std::unique_ptr<EntryJob> job = std::move(m_jobs.front().job);
    m_jobs.pop_front();
    if (decided) {
        --m_decided;
        return job;
    }
    job->dropped = true;
    job->stream.reset();
    std::lock_guard<std::mutex> hold(m_lock);
    --m_busy;
    return job;
}

} // namespace vembra
