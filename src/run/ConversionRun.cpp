// The "ASCII" run over the batch: entries opened and written by the workers, decided in order.
#include "run/ConversionRun.h"

#include "fcs/TDataSet.h"
#include "report/output/WorkPool.h"
#include "run/ReportNames.h"
#include "run/RunJobs.h"
#include "tools/Errors.h"
#include "tools/FileSystem.h"
#include "tools/Folders.h"
#include "tools/Paths.h"

#include <algorithm>
#include <memory>

namespace vembra {

namespace {

/// Ends the run's display however the run ends.
class EndGuard {
public:
    explicit EndGuard(RunWindow& window) : m_window(window) {}
    ~EndGuard() { m_window.End(); }
    EndGuard(const EndGuard&) = delete;
    EndGuard& operator=(const EndGuard&) = delete;

private:
    RunWindow& m_window;
};

/// Creates the output folder with its missing parents, so that a folder named in the settings
/// need not exist yet (vembra-ascii creates its folder the same way); tells why
/// and returns false when it cannot be created, so that no entry is converted into nowhere.
bool MakeOutputFolder(RunWindow& window)
{
    const std::string folder = window.OutputFolder();
    const std::string reason = CreateFolderWithParents(folder);
    if (reason.empty())
        return true;
    window.Tell("Cannot create folder " + StripTrailingBackslashes(folder) + ": " + reason);
    return false;
}

/// The window's events gauge for a report written on the run's own thread: every 1,024th
/// event the windows are served, and a Cancel meanwhile abandons the report.
class ServingGauge : public EventGauge {
public:
    explicit ServingGauge(RunWindow& window) : m_window(window) {}
    void SetMaximum(int64_t maximum) override { m_window.Events().SetMaximum(maximum); }
    void SetPosition(int64_t position) override
    {
        m_window.Events().SetPosition(position);
        if ((position & 1023) != 0)
            return;
        m_window.KeepAlive();
        if (m_window.Cancelled())
            throw RunCancelled();
    }

private:
    RunWindow& m_window;
};

/// How many entries not converted the summary names, so that its box fits on the screen.
constexpr std::size_t kNamedFailures = 20;

/// The summary of a run that did not convert everything: how many were, and each entry that
/// was not with its reason (the first kNamedFailures of them).
std::string Summary(int converted, int total, bool cancelled, const std::vector<std::string>& failures)
{
    std::string text = cancelled
                           ? "Cancelled: " + std::to_string(converted) + " of " + std::to_string(total) + " converted"
                           : std::to_string(converted) + " converted";
    if (!cancelled || !failures.empty())
        text += ", " + std::to_string(failures.size()) + " not";
    for (std::size_t i = 0; i < std::min(failures.size(), kNamedFailures); ++i)
        text += (i == 0 ? ": " : "\n") + failures[i];
    if (failures.size() > kNamedFailures)
        text += "\n\u2026 and " + std::to_string(failures.size() - kNamedFailures) + " more";
    return text;
}

/// The run's thread: settles the entries the workers cannot settle alone, retires the
/// written ones in order and shows how far the oldest entry not yet finished has got.
class Conversion {
public:
    Conversion(RunWindow& window, MessageSink& messages, char separator, const TableOptions& tables, WorkPool* pool)
        : m_window(window), m_messages(messages), m_separator(separator), m_tables(tables),
          m_pool(pool != nullptr && pool->Threads() > 0 ? pool : nullptr)
    {
    }

    /// The jobs of the entries whose reports are named before anything is written, by the
    /// rule vembra-ascii names its inputs' by, so that entries of one caption from different
    /// folders never write over each other's report; how names were settled, and which
    /// entries are left out, is told in one message. An entry that a window of the program
    /// keeps open (the header viewer) is refused at once and never opened, since the run
    /// could read it beside the window.
    std::vector<std::unique_ptr<EntryJob>> JobsFor(const std::vector<BatchEntry>& entries)
    {
        std::vector<ReportInput> inputs;
        for (const BatchEntry& entry : entries)
            inputs.push_back({entry.path, entry.path, entry.caption, ""});
        const ReportPlan plan = PlanReports(inputs, m_window.OutputFolder(), m_tables.format);
        TellNotes(plan.notes);
        std::vector<std::unique_ptr<EntryJob>> jobs;
        jobs.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (plan.fates[i] != InputFate::Convert)
                continue;
            auto& job = *jobs.emplace_back(std::make_unique<EntryJob>());
            job.index = static_cast<int>(m_places.size());
            m_places.push_back(static_cast<int>(i));
            job.caption = entries[i].caption;
            job.path = entries[i].path;
            job.reportName = FileNamePart(plan.reports[i]);
            job.bytes = FileBytes(job.path);
            const std::string holder = m_window.HolderOf(job.path);
            if (!holder.empty())
                job.error = std::make_exception_ptr(FileInUseError(CannotOpenMessage(job.path, holder)));
        }
        return jobs;
    }

    /// One message for all the notes, so that the windows show one box however many clash.
    void TellNotes(const std::vector<std::string>& notes)
    {
        std::string text;
        for (const std::string& note : notes)
            text += (text.empty() ? "" : "\n") + note;
        if (!text.empty())
            m_messages.Message(text);
    }

    void ConvertAll(std::vector<std::unique_ptr<EntryJob>> jobs)
    {
        m_total = static_cast<int>(jobs.size());
        if (m_pool != nullptr)
            ConvertOnThePool(std::move(jobs));
        else
            ConvertHere(jobs);
        if (m_error)
            std::rethrow_exception(m_error);
        if (m_cancelled || !m_failures.empty())
            m_window.Summarize(Summary(m_converted, m_total, m_cancelled, m_failures));
    }

private:
    /// Without threads: each entry opened, settled, written and retired before the next.
    void ConvertHere(const std::vector<std::unique_ptr<EntryJob>>& jobs)
    {
        for (const std::unique_ptr<EntryJob>& job : jobs) {
            if (StopsForCancel())
                return;
            OpenEntry(*job);
            const Settlement settlement = Settle(*job);
            if (settlement == Settlement::Stop)
                return;
            ServingGauge gauge(m_window);
            if (settlement == Settlement::Write)
                WriteEntry(
                    *job, gauge, [this](int q) { m_window.DataSetStarting(q); }, m_separator, m_tables, nullptr);
            job->stream.reset();
            Retire(*job);
            if (m_stopped)
                return;
            m_window.KeepAlive();
        }
    }

    void ConvertOnThePool(std::vector<std::unique_ptr<EntryJob>> jobs)
    {
        RunJobs run(std::move(jobs), *m_pool, m_separator, m_tables, m_window.OutputFolder(),
                    m_window.AsksForDataSets());
        while (!run.Ended()) {
            run.WaitAWhile();
            if (EntryJob* job = run.NeedsRun()) {
                Show(run); // the oldest entry, then the entry itself
                const Settlement settlement = StopsForCancel() ? Settlement::Stop : Settle(*job);
                run.Settled(*job, settlement, m_window.OutputFolder(), m_window.AsksForDataSets());
                m_shown = nullptr; // the oldest entry back on show, in place of the settled one
            }
            while (EntryJob* job = run.TakeFinished())
                if (!job->dropped)
                    Retire(*job);
            if (StopsForCancel())
                run.Cancel();
            else if (m_stopped)
                run.Stop();
            Show(run);
            m_window.KeepAlive();
        }
    }

    /// True once the user has cancelled the run.
    bool StopsForCancel()
    {
        m_cancelled = m_cancelled || m_window.Cancelled();
        return m_cancelled;
    }

    /// Tells what the reader said and lets the user choose the data sets.
    Settlement Settle(EntryJob& job)
    {
        m_window.FileStarting(job.index, job.caption);
        job.messages.TellTo(m_messages);
        if (job.error) {
            Fail(job.index, job.error);
            return Settlement::Stop;
        }
        if (job.stream->Failed()) {
            job.failure = "does not look like FCS file!"; // the reader has told the user
            return Settlement::Skip;
        }
        const int count = job.stream->DataSetCount();
        job.chosen = count > 1 && m_window.AsksForDataSets() ? m_window.ChooseDataSets(job.caption, count)
                                                             : std::vector<bool>(static_cast<std::size_t>(count), true);
        job.report = ReportFileName(m_window.OutputFolder(), job.reportName);
        return StopsForCancel() ? Settlement::Stop : Settlement::Write; // Cancel pressed in the dialog
    }

    void Retire(EntryJob& job)
    {
        job.messages.TellTo(m_messages);
        if (job.error) {
            Fail(job.index, job.error);
            return;
        }
        if (m_pool != nullptr)
            ShowEntry(job); // its last state stays on show
        if (!job.told.empty())
            m_window.Tell(job.told);
        if (job.converted) {
            m_window.Converted(m_places[static_cast<std::size_t>(job.index)]);
            ++m_converted;
        } else if (!job.cancelled) {
            m_failures.push_back(job.caption + " \u2014 " + (job.told.empty() ? job.failure : job.told));
        }
        m_window.BatchDone(++m_done, m_retiredBytes += job.bytes);
    }

    /// The run begins no further report; the error of the earliest entry is the one raised.
    void Fail(int index, std::exception_ptr error)
    {
        m_stopped = true;
        if (!m_error || index < m_failedIndex) {
            m_error = std::move(error);
            m_failedIndex = index;
        }
    }

    /// Hands the window the oldest entry not yet finished and what changed of its progress
    /// since it was last shown.
    void Show(RunJobs& run)
    {
        if (const EntryJob* oldest = run.Oldest())
            ShowEntry(*oldest);
    }

    void ShowEntry(const EntryJob& job)
    {
        if (&job != m_shown) {
            m_shown = &job;
            m_window.FileStarting(job.index, job.caption);
            m_shownDataSet = -1;
            m_shownMaximum = -1;
            m_shownPosition = -1;
        }
        ShowProgress(job);
    }

    void ShowProgress(const EntryJob& job)
    {
        const FileProgress& progress = job.progress;
        const int q = progress.DataSet();
        if (q >= 0 && q != m_shownDataSet)
            m_window.DataSetStarting(m_shownDataSet = q);
        const int64_t maximum = progress.Maximum();
        if (maximum < 0)
            return; // no list-mode data set yet: the gauge keeps its last state
        if (maximum != m_shownMaximum)
            m_window.Events().SetMaximum(m_shownMaximum = maximum);
        const int64_t position = progress.Position();
        if (position == m_shownPosition)
            return;
        m_window.Events().SetPosition(m_shownPosition = position);
        // The entry's share of the batch as its data set's share of events: a guess that
        // keeps the batch gauge moving through a large file.
        if (maximum > 0) {
            const double share = static_cast<double>(std::min(position, maximum)) / static_cast<double>(maximum);
            m_window.BatchDone(m_done, m_retiredBytes + static_cast<int64_t>(share * static_cast<double>(job.bytes)));
        }
    }

    RunWindow& m_window;
    MessageSink& m_messages;
    const char m_separator;
    const TableOptions m_tables;
    WorkPool* const m_pool;
    std::vector<int> m_places; ///< per job: its entry's place in the batch
    int m_total = 0;
    int m_done = 0;
    int m_converted = 0;
    int64_t m_retiredBytes = 0;
    std::vector<std::string> m_failures; ///< "NAME — reason" of each entry not converted
    bool m_stopped = false;
    bool m_cancelled = false;
    int m_failedIndex = -1;
    std::exception_ptr m_error;
    const EntryJob* m_shown = nullptr; ///< the job last shown as the oldest not yet finished
    int m_shownDataSet = -1;
    int64_t m_shownMaximum = -1;
    int64_t m_shownPosition = -1;
};

} // namespace

void RunConversion(const std::vector<BatchEntry>& entries, RunWindow& window, MessageSink& messages,
                   char decimalSeparator, WorkPool* pool, const TableOptions& tables)
{
    EndGuard end(window);
    Conversion conversion(window, messages, decimalSeparator, tables, pool);
    std::vector<std::unique_ptr<EntryJob>> jobs = conversion.JobsFor(entries);
    int64_t bytes = 0;
    for (const std::unique_ptr<EntryJob>& job : jobs)
        bytes += job->bytes;
    window.Begin(static_cast<int>(jobs.size()), bytes);
    if (!entries.empty() && !MakeOutputFolder(window))
        return;
    conversion.ConvertAll(std::move(jobs));
}

} // namespace vembra
