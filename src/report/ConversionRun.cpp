// The "ASCII" run over the batch: entries opened and written by the workers, decided in order.
#include "report/ConversionRun.h"

#include "fcs/TDataSet.h"
#include "report/RunJobs.h"
#include "tools/Errors.h"
#include "tools/Paths.h"
#include "tools/SameFiles.h"

#include <filesystem>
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
    const std::string folder = StripTrailingBackslashes(window.OutputFolder());
    if (folder.empty())
        return true; // the root folder
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error)
        return true;
    window.Tell("Cannot create folder " + folder + ": " + error.message());
    return false;
}

/// For each entry, the index of the last earlier entry that names the same file (a hard or
/// symbolic link, or the same path), or −1: the reader locks its file, so the two may not
/// be open at once.
std::vector<int> EarlierNamesOfOneFile(const std::vector<BatchEntry>& entries)
{
    std::vector<std::string> paths;
    for (const BatchEntry& entry : entries)
        paths.push_back(entry.path);
    std::vector<int> earlier(entries.size(), -1);
    for (const std::vector<std::size_t>& group : GroupSameFiles(paths))
        for (std::size_t g = 1; g < group.size(); ++g)
            earlier[group[g]] = static_cast<int>(group[g - 1]);
    return earlier;
}

/// The run's thread: hands the entries to the jobs to be opened, decides their reports in
/// order, retires the written ones in order and shows how far the report last begun has got.
class Conversion {
public:
    Conversion(RunWindow& window, MessageSink& messages, char separator, WorkPool* pool)
        : m_window(window), m_messages(messages), m_jobs(pool, separator)
    {
    }

    void ConvertAll(const std::vector<BatchEntry>& entries)
    {
        const std::vector<int> earlier = EarlierNamesOfOneFile(entries);
        std::size_t next = 0;
        for (;;) {
            // An entry is opened once the earlier name of its file, if any, has been retired.
            for (; !m_stopped && next < entries.size() && m_jobs.HasRoom() && earlier[next] < m_retired; ++next)
                m_jobs.Open(JobFor(entries[next], static_cast<int>(next)));
            const bool decided = DecideOpened();
            RetireFinished();
            if (m_jobs.Empty() && (m_stopped || next == entries.size()))
                break;
            if (!decided)
                m_jobs.WaitAWhile();
            Serve();
        }
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    static std::unique_ptr<EntryJob> JobFor(const BatchEntry& entry, int index)
    {
        auto job = std::make_unique<EntryJob>();
        job->index = index;
        job->caption = entry.caption;
        job->path = entry.path;
        return job;
    }

    /// Decides the report of every job opened in order; true when there was one.
    bool DecideOpened()
    {
        bool any = false;
        while (EntryJob* job = m_jobs.NextOpened()) {
            any = true;
            if (!Decide(*job)) {
                m_stopped = true;
                m_jobs.DropTheRest();
            }
        }
        return any;
    }

    /// Tells what the reader said, lets the user choose the data sets and begins the
    /// report; false when the run ends at this entry.
    bool Decide(EntryJob& job)
    {
        m_window.FileStarting(job.caption);
        m_shown = nullptr;
        job.messages.TellTo(m_messages);
        if (job.error) {
            Fail(job.index, NamingTheLockHolder(job));
            return false;
        }
        if (job.stream->Failed)
            return false; // the reader has told the user
        const int count = job.stream->DataSetCount();
        job.chosen = count > 1 && m_window.AsksForDataSets() ? m_window.ChooseDataSets(job.caption, count)
                                                              : std::vector<bool>(static_cast<std::size_t>(count), true);
        job.report = ReportFileName(m_window.OutputFolder(), job.caption);
        Await([&] { return !m_jobs.Writing(job.report); });
        if (m_stopped)
            return false;
        m_jobs.Write(job, m_window.Events(), [this](int q) { m_window.DataSetStarting(q); });
        if (m_jobs.Pooled())
            ShowFrom(&job);
        return true;
    }

    /// The job's open error, naming the program's own window when it holds the file's lock.
    std::exception_ptr NamingTheLockHolder(const EntryJob& job)
    {
        try {
            std::rethrow_exception(job.error);
        } catch (const FileInUseError&) {
            const std::string holder = m_window.LockHolder(job.path);
            if (!holder.empty())
                return std::make_exception_ptr(FileInUseError(CannotOpenMessage(job.path, holder)));
        } catch (...) {
        }
        return job.error;
    }

    /// Retires written jobs and serves the window until done() holds.
    template <typename Done> void Await(Done done)
    {
        RetireFinished();
        while (!done()) {
            m_jobs.WaitAWhile();
            RetireFinished();
            Serve();
        }
    }

    void Serve()
    {
        if (m_shown != nullptr)
            ShowProgress(*m_shown);
        m_window.KeepAlive();
    }

    void RetireFinished()
    {
        while (std::unique_ptr<EntryJob> job = m_jobs.TakeFinished()) {
            ++m_retired;
            if (job.get() == m_shown) {
                ShowProgress(*job); // its last state stays on show
                m_shown = nullptr;
            }
            if (!job->dropped)
                Retire(*job);
        }
    }

    void Retire(EntryJob& job)
    {
        job.messages.TellTo(m_messages);
        if (job.error) {
            Fail(job.index, job.error);
            return;
        }
        if (!job.told.empty())
            m_window.Tell(job.told);
        if (job.converted)
            m_window.Converted(job.index);
        m_window.FilesDone(++m_done);
    }

    /// The run begins no further report; the error of the earliest entry is the one raised.
    void Fail(int index, std::exception_ptr error)
    {
        m_stopped = true;
        m_jobs.DropTheRest();
        if (!m_error || index < m_failedIndex) {
            m_error = std::move(error);
            m_failedIndex = index;
        }
    }

    void ShowFrom(const EntryJob* job)
    {
        m_shown = job;
        m_shownDataSet = -1;
        m_shownMaximum = -1;
        m_shownPosition = -1;
    }

    /// Hands the window what changed of job's progress since it was last shown.
    void ShowProgress(const EntryJob& job)
    {
        const int q = job.progress.DataSet();
        if (q >= 0 && q != m_shownDataSet)
            m_window.DataSetStarting(m_shownDataSet = q);
        const int64_t maximum = job.progress.Maximum();
        if (maximum < 0)
            return; // no list-mode data set yet: the gauge keeps its last state
        if (maximum != m_shownMaximum)
            m_window.Events().SetMaximum(m_shownMaximum = maximum);
        const int64_t position = job.progress.Position();
        if (position != m_shownPosition)
            m_window.Events().SetPosition(m_shownPosition = position);
    }

    RunWindow& m_window;
    MessageSink& m_messages;
    RunJobs m_jobs;
    int m_done = 0;
    int m_retired = 0; ///< entries taken back from the jobs, the first ones of the batch
    bool m_stopped = false;
    int m_failedIndex = -1;
    std::exception_ptr m_error;
    const EntryJob* m_shown = nullptr; ///< the job of the report last begun, while a worker writes it
    int m_shownDataSet = -1;
    int64_t m_shownMaximum = -1;
    int64_t m_shownPosition = -1;
};

} // namespace

void RunConversion(const std::vector<BatchEntry>& entries, RunWindow& window, MessageSink& messages,
                   char decimalSeparator, WorkPool* pool)
{
    EndGuard end(window);
    window.Begin(static_cast<int>(entries.size()));
    if (!entries.empty() && !MakeOutputFolder(window))
        return;
    Conversion(window, messages, decimalSeparator, pool).ConvertAll(entries);
}

} // namespace vembra
