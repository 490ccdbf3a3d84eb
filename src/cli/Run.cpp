// Running vembra-ascii over its files.
#include "cli/Run.h"

#include "cli/Converter.h"
#include "cli/Inputs.h"
#include "cli/MessageText.h"
#include "cli/Progress.h"
#include "cli/StandardInput.h"
#include "cli/StandardOutputWrite.h"
#include "cli/UpToDate.h"
#include "cli/Workers.h"
#include "platform/Console.h"
#include "platform/FileHandle.h"
#include "platform/Process.h"
#include "report/output/WorkPool.h"
#include "run/ReportNames.h"
#include "tools/Convert.h"
#include "tools/Descriptors.h"
#include "tools/Errors.h"
#include "tools/FileSystem.h"
#include "tools/Folders.h"
#include "tools/Saturating.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>
#include <optional>

namespace vembra::cli {

namespace {

/// Tells the messages about one input, each prefixed with the program's and the input's
/// names, the file not named a second time.
class FileMessages : public MessageSink {
public:
    FileMessages(Progress& progress, const Input& input) : m_progress(progress), m_input(input) {}
    void Message(const std::string& text) override
    {
        m_progress.Print(ProgramMessage(m_input.shown + ": " + WithoutFileName(text, m_input.path)));
    }

private:
    Progress& m_progress;
    const Input& m_input;
};

void Tell(const std::string& text)
{
    std::fprintf(stderr, "%s\n", ProgramMessage(text).c_str());
}

bool CreateOutputFolder(const std::string& folder)
{
    const std::string reason = CreateFolderWithParents(folder);
    if (reason.empty())
        return true;
    Tell("cannot create folder " + folder + ": " + reason);
    return false;
}

/// Workers asked for, no more than the open-file limit allows; by default as many as the
/// chosen files need (DefaultWorkers), their sizes read only when they are fewer than the cores.
int Jobs(const Options& options, const std::vector<Input>& inputs, const std::vector<std::size_t>& chosen)
{
    if (options.jobs > 0)
        return CapWorkersToOpenFileLimit(options.jobs);
    const int cores = CoreCount();
    int64_t bytes = 0;
    if (chosen.size() < static_cast<std::size_t>(cores))
        for (const std::size_t i : chosen)
            bytes = SaturatingAdd(bytes, FileBytes(inputs[i].path));
    return CapWorkersToOpenFileLimit(DefaultWorkers(cores, chosen.size(), bytes));
}

/// The workers the pool runs on, one at least: the calling thread when the system refused
/// every thread. Fewer than jobs asked for are told once.
int StartedWorkers(const WorkPool& pool, int jobs)
{
    const int workers = std::max(1, pool.Threads());
    if (workers < jobs)
        Tell("the system refused threads: converting with " + std::to_string(workers) + " of " + std::to_string(jobs) +
             " workers");
    return workers;
}

/// The text told for an error that ended a file's conversion: the error's own, "out of
/// memory" for an allocation that failed (whose own text names no reason a user knows).
std::string ReasonOf(const std::exception& error)
{
    return dynamic_cast<const std::bad_alloc*>(&error) != nullptr ? "out of memory" : error.what();
}

/// The files counted at the end of a run.
struct Counts {
    std::atomic<int> converted{0};
    std::atomic<int> skipped{0};
    std::atomic<int> failed{0};
};

/// One run over the inputs: which are converted, the pool's tasks, the counts.
class BatchRun {
public:
    BatchRun(const Options& options, InputList list) : m_options(options), m_list(std::move(list)) {}

    int Go()
    {
        TellLeftOutFolders();
        if (m_options.toStdout && m_list.inputs.size() != 1) {
            Tell("--stdout takes exactly one file; the folder gives " + std::to_string(m_list.inputs.size()));
            return 2;
        }
        if (!Plan())
            return 1;
        ConvertPlanned();
        TellSummary();
        return m_counts.failed > 0 ? 1 : 0;
    }

private:
    void TellLeftOutFolders()
    {
        for (const std::string& folder : m_list.unreadable)
            Tell(folder);
        for (const std::string& loop : m_list.loops)
            Tell(loop);
        for (const std::string& note : m_list.notes)
            Tell(note);
        if (m_options.verbose)
            for (const LeftOutEntry& entry : m_list.leftOut)
                Tell(entry.path + ": left out: " + entry.why);
        m_counts.failed += static_cast<int>(m_list.unreadable.size());
    }

    /// Names the reports and picks the inputs to convert; false when there is no output folder.
    bool Plan()
    {
        const std::size_t count = m_list.inputs.size();
        if (m_options.keywords || m_options.toStdout) {
            m_reports.assign(count, {});
            for (std::size_t i = 0; i < count; ++i)
                m_chosen.push_back(i);
            return true;
        }
        ReportPlan plan = PlanReports(m_list.inputs, m_options.outputFolder, m_options.table.format);
        for (const std::string& note : plan.notes)
            Tell(note);
        if (!CreateOutputFolder(m_options.outputFolder))
            return false;
        m_outputFolder = IdentityOfPath(m_options.outputFolder);
        m_reports = std::move(plan.reports);
        for (std::size_t i = 0; i < count; ++i) {
            if (plan.fates[i] == InputFate::Refused)
                ++m_counts.failed;
            else if (plan.fates[i] != InputFate::Convert)
                continue;
            else if (m_options.skipExisting && IsUpToDate(m_list.inputs[i], m_reports[i], m_options))
                ++m_counts.skipped;
            else
                m_chosen.push_back(i);
        }
        return true;
    }

    void ConvertPlanned()
    {
        const int jobs = m_options.keywords ? 1 : Jobs(m_options, m_list.inputs, m_chosen);
        // Each file is a task on the pool's threads, even names of one file: readers share it.
        // Their event lines are formatted on the same threads, so that one large file and many
        // small files alike keep every thread busy. Keyword listings go to standard output one
        // file after the other.
        WorkPool pool(jobs);
        const int workers = StartedWorkers(pool, jobs);
        const bool draw = !m_options.quiet && !m_options.keywords && StandardErrorIsTerminal();
        Progress progress(static_cast<int>(m_chosen.size()), workers, draw);
        const char separator = m_options.decimalSeparator.value_or(LocaleDecimalSeparator());
        for (const std::size_t i : m_chosen)
            pool.Submit([&, i] {
                // Without threads of its own the pool runs its tasks here, as worker 0.
                const int slot = std::max(0, WorkPool::WorkerIndex());
                const bool converted = !Stopped(progress) && ConvertTold(i, separator, progress, slot, pool);
                ++(converted ? m_counts.converted : m_counts.failed);
                progress.FileDone(slot);
            });
        try {
            pool.WaitIdle();
        } catch (const std::exception& e) {
            // Only a failure in telling another failure gets here (out of memory): the run failed.
            Tell(ReasonOf(e));
            ++m_counts.failed;
        }
    }

    /// Converts or lists input i; tells its failure and returns false.
    bool ConvertTold(std::size_t i, char separator, Progress& progress, int slot, WorkPool& pool)
    {
        const Input& input = m_list.inputs[i];
        FileMessages messages(progress, input);
        try {
            if (m_options.keywords) {
                PrintKeywords(input.path, input.shown, m_options, messages);
                return true;
            }
            if (!input.mirror.empty() && !MirrorFolderMade(input, messages))
                return false;
            ConvertFile(input.path, m_reports[i], m_options, separator, progress.Gauge(slot), messages, pool);
            return true;
        } catch (const StandardOutputError& e) {
            Stop(e.what(), progress);
            return false;
        } catch (const NotFcsError&) {
            return false; // the reader has told it
        } catch (const std::exception& e) {
            // A file that failed since its folder went away is told as the run's end.
            if (!Stopped(progress))
                messages.Message(ReasonOf(e));
            return false;
        }
    }

    /// True when the run has stopped: standard output refused a write, or the output folder
    /// is no longer the one the run created (moved or removed), which every file left would
    /// fail for.
    bool Stopped(Progress& progress)
    {
        if (!m_stopped && m_outputFolder && IdentityOfPath(m_options.outputFolder) != m_outputFolder)
            Stop("cannot write to " + m_options.outputFolder +
                     ": the output folder was moved or removed during the run; the files left are not converted",
                 progress);
        return m_stopped;
    }

    /// Tells why the run cannot go on, once, and stops the files not yet begun.
    void Stop(const std::string& why, Progress& progress)
    {
        if (!m_stopped.exchange(true))
            progress.Print(ProgramMessage(why));
    }

    bool MirrorFolderMade(const Input& input, MessageSink& messages) const
    {
        const std::string folder = ReportFolder(m_options.outputFolder, input);
        const std::string reason = CreateFolderWithParents(folder);
        if (!reason.empty())
            messages.Message("cannot create folder " + folder + ": " + reason);
        return reason.empty();
    }

    /// "N converted, N skipped, N failed" and, when folders held files that are not FCS
    /// files or no files at all, ", N left out", after a run of more than one file on a terminal,
    /// after any run with -v, and after a run that may skip files.
    void TellSummary() const
    {
        if (m_options.quiet || m_options.keywords)
            return;
        const bool several = m_list.inputs.size() > 1 && StandardErrorIsTerminal();
        if (!m_options.verbose && !m_options.skipExisting && !several)
            return;
        std::string summary = std::to_string(m_counts.converted) + " converted, " + std::to_string(m_counts.skipped) +
                              " skipped, " + std::to_string(m_counts.failed) + " failed";
        if (!m_list.leftOut.empty())
            summary += ", " + std::to_string(m_list.leftOut.size()) + " left out";
        Tell(summary);
    }

    const Options& m_options;
    InputList m_list;
    std::vector<std::string> m_reports; ///< per input; empty where nothing is written to a file
    std::vector<std::size_t> m_chosen;  ///< the inputs to convert or list, in input order
    Counts m_counts;
    std::optional<FileIdentity> m_outputFolder; ///< the output folder as created; none without one
    std::atomic<bool> m_stopped{false};
};

} // namespace

int Run(const Options& options)
{
    RemoveLeftoverCopies();
    SpooledInput spooled;
    if (std::find(options.files.begin(), options.files.end(), kStandardInput) != options.files.end()) {
        try {
            spooled.Spool();
        } catch (const VembraError& e) {
            Tell(e.what());
            return 1;
        }
    }
    return BatchRun(options, CollectInputs(options, spooled.Path())).Go();
}

} // namespace vembra::cli
