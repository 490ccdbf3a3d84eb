// The entries of a run opened, settled in batch order and written by the pool's threads.
#pragma once

#include "fcs/MessageSink.h"
#include "fcs/TFCStream.h"
#include "report/table/TableOptions.h"
#include "report/text/FileReport.h"
#include "run/FileProgress.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace vembra {

class WorkPool;

/// Keeps a reader's messages for the thread that tells them.
class KeptMessages : public MessageSink {
public:
    void Message(const std::string& text) override { m_texts.push_back(text); }
    /// Hands the messages kept so far to sink, in order, and forgets them.
    void TellTo(MessageSink& sink);
    /// True when the reader said nothing (or all it said has been told).
    bool Empty() const { return m_texts.empty(); }

private:
    std::vector<std::string> m_texts;
};

/// One batch entry from the opening of its reader to the end of its report.
struct EntryJob {
    int index = 0;                     ///< the entry's place in the batch
    std::string caption;               ///< the name shown in the batch
    std::string reportName;            ///< the file name its report is named after (the caption's, or its whole name's)
    std::string path;                  ///< the data file
    KeptMessages messages;             ///< what the reader said, told on the run's thread
    std::unique_ptr<TFCStream> stream; ///< freed, closing the data file, when the report ends
    std::vector<bool> chosen;          ///< the data sets to write
    std::string report;                ///< the report file's name
    FileProgress progress;             ///< how far the report has got, when written by a worker

    int64_t bytes = 0; ///< the data file's size, its share of the batch gauge

    bool converted = false;   ///< the report was written whole
    std::string told;         ///< why it was not (a write error, data that end early), for the user
    std::string failure;      ///< why it was not written though the run went on (told by the reader)
    std::exception_ptr error; ///< an error that ends the run (opening or writing)
    bool cancelled = false;   ///< its report was abandoned when the run was cancelled
    bool dropped = false;     ///< the run ended before the entry's report was begun
};

/// What the run's thread decided of an entry it settled.
enum class Settlement {
    Write, ///< its report is to be written
    Skip,  ///< it is left unwritten and the run goes on
    Stop   ///< the run ends there
};

/// Opens the job's reader; an error is kept in the job.
void OpenEntry(EntryJob& job);
/// Writes the job's report (or its tables, as tables asks), moving gauge and telling started
/// of each data set, and frees its reader; what goes wrong is kept in the job.
void WriteEntry(EntryJob& job, EventGauge& gauge, const DataSetStarted& started, char decimalSeparator,
                const TableOptions& tables, WorkPool* pool);

/// The entries of a run, each one task of the pool as a file of vembra-ascii -j: its thread
/// opens the reader, the entry is settled (its data sets and report name) in batch order, and
/// the same thread writes the report. Whichever thread finds the next entries in batch order
/// opened settles them all at once and wakes just their threads, so that workers do not wake
/// each other one after the other. An entry that cannot be settled alone (the reader said
/// something or failed, or the data-set dialog is to be asked) waits for the run's thread,
/// which settles it through NeedsRun() and Settled(). Each thread holds one reader and one
/// report at a time; an entry is opened only after the earlier name of its file has been
/// closed; a report is begun only after an earlier one of the same name ended.
class RunJobs {
public:
    /// The jobs (indexed by their place in the batch), done on pool's threads, into reports
    /// (or tables, as tables asks) in folder whose real numbers use decimalSeparator; asks:
    /// files of several data sets are left to the run's thread.
    RunJobs(std::vector<std::unique_ptr<EntryJob>> jobs, WorkPool& pool, char decimalSeparator,
            const TableOptions& tables, const std::string& folder, bool asks);
    /// Stops the run and waits for the tasks still running: no worker outlives its job.
    ~RunJobs();
    RunJobs(const RunJobs&) = delete;
    RunJobs& operator=(const RunJobs&) = delete;

    /// Waits until an entry needs the run's thread or every task has ended, a few
    /// milliseconds at most.
    void WaitAWhile();
    /// The entry waiting for the run's thread to settle it, or nullptr.
    EntryJob* NeedsRun();
    /// The run's thread has settled NeedsRun() as settlement says; folder and asks as they
    /// stand now.
    void Settled(EntryJob& job, Settlement settlement, const std::string& folder, bool asks);
    /// The oldest entry not yet taken out, or nullptr once every one has been.
    const EntryJob* Oldest();
    /// The next entry in batch order once it is written or dropped, taken out; nullptr otherwise.
    EntryJob* TakeFinished();
    /// No further report is begun, no further entry opened.
    void Stop();
    /// Stops, and the reports being written are abandoned at their next step.
    void Cancel();
    /// True when every task has ended and every entry has been taken out.
    bool Ended();

private:
    /// Named: its data sets and report name are known, its report not yet begun.
    /// Skipped: settled, never to be written.
    enum class Stage { Queued, Opened, WaitsForRun, Named, Skipped, Writing, Done };
    void Task(EntryJob& job);
    Stage WaitForTurn(EntryJob& job);
    void SettleOpened();
    bool SettleNext(EntryJob& job);
    bool BeginReport(EntryJob& job);
    bool SettlesAlone(const EntryJob& job) const;
    void Finish(EntryJob& job, bool dropped);
    void WakeAll();

    std::vector<std::unique_ptr<EntryJob>> m_jobs;
    WorkPool& m_pool;
    const char m_separator;
    const TableOptions m_tables;
    std::mutex m_lock;
    /// One for each entry, which only that entry's thread waits on: its report may be begun.
    std::vector<std::condition_variable> m_turns;
    std::condition_variable m_runWakes;   ///< an entry waits for the run's thread, or every task ended
    std::atomic<bool> m_cancelled{false}; ///< read by the writers' gauges
    // Guarded by m_lock:
    std::vector<Stage> m_stages;
    std::unordered_set<std::string> m_writing; ///< reports being written, by normalised name
    std::vector<std::string> m_keys;           ///< each entry's normalised report name, once begun
    std::string m_folder;
    bool m_asks;
    bool m_stopped = false;
    int m_settled = 0;       ///< entries settled, the first ones of the batch
    int m_running = 0;       ///< tasks not yet ended
    std::size_t m_taken = 0; ///< entries taken out, the first ones of the batch; run's thread only
};

} // namespace vembra
