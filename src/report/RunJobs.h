// The entries of a run being opened and written, on worker threads or on the run's own.
#pragma once

#include "fcs/MessageSink.h"
#include "fcs/TFCStream.h"
#include "report/FileProgress.h"
#include "report/FileReport.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vembra {

class WorkPool;

/// Keeps a reader's messages for the thread that tells them.
class KeptMessages : public MessageSink {
public:
    void Message(const std::string& text) override { m_texts.push_back(text); }
    /// Hands the messages kept so far to sink, in order, and forgets them.
    void TellTo(MessageSink& sink);

private:
    std::vector<std::string> m_texts;
};

/// One batch entry from the opening of its reader to the end of its report.
struct EntryJob {
    int index = 0;                     ///< the entry's place in the batch
    std::string caption;               ///< the name shown in the batch
    std::string path;                  ///< the data file
    KeptMessages messages;             ///< what the reader said, told on the run's thread
    std::unique_ptr<TFCStream> stream; ///< freed, closing the data file, when the report ends
    std::vector<bool> chosen;          ///< the data sets to write
    std::string report;                ///< the report file's name
    FileProgress progress;             ///< how far the report has got, when written by a worker

    bool converted = false;   ///< the report was written whole
    std::string told;         ///< why it was not (a write error, data that end early), for the user
    std::exception_ptr error; ///< an error that ends the run (opening or writing)
    bool dropped = false;     ///< the run ended before the entry's report was begun
};

/// The entries of a run in batch order: each is opened by one thread of a pool, handed to
/// the run's thread, which decides its report, written by a thread of the pool, and handed
/// back to the run's thread once written. A bounded number are on their way at a time.
/// Without a pool, or with a pool without threads, each step is done by the calling thread
/// before it returns.
class RunJobs {
public:
    /// Jobs done on pool's threads (none: on the calling thread), into reports whose real
    /// numbers use decimalSeparator.
    RunJobs(WorkPool* pool, char decimalSeparator);
    /// Waits for the jobs still being opened or written: no worker outlives its job.
    ~RunJobs();
    RunJobs(const RunJobs&) = delete;
    RunJobs& operator=(const RunJobs&) = delete;

    /// True when the jobs are done by the pool's threads.
    bool Pooled() const { return m_pool != nullptr; }
    /// True when another job may be opened.
    bool HasRoom();
    /// Opens the job's reader.
    void Open(std::unique_ptr<EntryJob> job);
    /// The oldest job not yet written nor dropped, once its reader is open (or failed to
    /// open); nullptr while it is being opened or when there is none.
    EntryJob* NextOpened();
    /// Writes the report of NextOpened(): on the pool; or, when not Pooled(), now, moving
    /// gauge and telling started of each data set.
    void Write(EntryJob& job, EventGauge& gauge, const DataSetStarted& started);
    /// Drops NextOpened() and every later job: their readers are closed once open, and no
    /// report of theirs is begun.
    void DropTheRest();
    /// True when a job still writes a report of that name (it must end before a later
    /// entry's report of the same name is begun, so that the later one wins).
    bool Writing(const std::string& report);
    /// Waits until a job has been opened or written, or a few milliseconds at most.
    void WaitAWhile();
    /// The oldest job once it has been written or dropped, taken out; nullptr otherwise.
    std::unique_ptr<EntryJob> TakeFinished();
    /// True when no job is left.
    bool Empty() const { return m_jobs.empty(); }

private:
    enum class Stage { Opening, Opened, Writing, Done };
    struct Slot {
        std::unique_ptr<EntryJob> job;
        std::string reportKey;        ///< the report's name, normalised, once it is written
        Stage stage = Stage::Opening; ///< guarded by m_lock
    };
    void OpenNow(EntryJob& job) const;
    void WriteNow(EntryJob& job, EventGauge& gauge, const DataSetStarted& started) const;
    /// Does step, on the pool or now, and then moves slot on to stage.
    void Run(Slot& slot, Stage stage, std::function<void()> step);
    void Reached(Slot& slot, Stage stage);
    Stage StageOf(const Slot& slot);

    WorkPool* const m_pool;
    const char m_separator;
    const int m_limit;
    std::deque<Slot> m_jobs;
    std::size_t m_decided = 0; ///< jobs at the front that were handed to Write()
    bool m_dropping = false;
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_busy = 0;      ///< jobs opened, being opened or written; guarded by m_lock
    int m_running = 0;   ///< steps on the pool not yet ended; guarded by m_lock
    int64_t m_steps = 0; ///< steps ended so far; guarded by m_lock
    int64_t m_seenSteps = 0;
};

} // namespace vembra
