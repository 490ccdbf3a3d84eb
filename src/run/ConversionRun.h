// The "ASCII" run over the batch: entries opened and written by the workers, decided in order.
#pragma once

#include "fcs/MessageSink.h"
#include "report/output/EventGauge.h"
#include "report/table/TableOptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vembra {

class WorkPool;

/// One batch entry as the run sees it.
struct BatchEntry {
    std::string caption; ///< the name shown in the batch; the report is named after it
    std::string path;    ///< the data file's full path
};

/// What the run needs of the windows: the progress window, the data-set dialog, the
/// batch's check boxes, the output path and a message box. Every call comes from the thread
/// that runs the conversion.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    /// Hourglass cursor; the batch gauge at 0 of bytes (the inputs' sizes) for entries
    /// entries; the progress window shown.
    virtual void Begin(int entries, int64_t bytes) = 0;
    /// "File p+1 of entries: " and the caption, the data-set label emptied: the oldest entry
    /// not yet finished, or the one the run asks about.
    virtual void FileStarting(int p, const std::string& caption) = 0;
    /// True when files of several data sets are to be offered in the data-set dialog (the
    /// user has not asked to be left alone).
    virtual bool AsksForDataSets() = 0;
    /// For a file of count (> 1) data sets: fills the dialog and, unless the user has asked
    /// to be left alone meanwhile, shows it; returns the check of every data set.
    virtual std::vector<bool> ChooseDataSets(const std::string& caption, int count) = 0;
    /// The output folder, read once per file just before its report is created.
    virtual std::string OutputFolder() = 0;
    /// "DataSet " and q: the data set of the file last started that is being written.
    virtual void DataSetStarting(int q) = 0;
    /// The gauge of events written of that data set.
    virtual EventGauge& Events() = 0;
    /// Ticks the check box of entry p.
    virtual void Converted(int p) = 0;
    /// The batch gauge at bytes: the inputs of the done (finished) entries and the share
    /// written of the oldest one not yet finished.
    virtual void BatchDone(int done, int64_t bytes) = 0;
    /// Shows a message and waits for OK.
    virtual void Tell(const std::string& message) = 0;
    /// Called often while the run goes on, between files and while it waits for the
    /// workers: the windows may show the latest state and serve the window system.
    virtual void KeepAlive() = 0;
    /// True once the user has asked the run to stop (Cancel); read between steps of the run.
    virtual bool Cancelled() { return false; }
    /// Shows what became of the batch when anything was not converted or the run was
    /// cancelled ("2 converted, 1 not: NAME — reason"), once, before End.
    virtual void Summarize(const std::string& summary) { (void)summary; }
    /// Hides the progress window and restores the cursor.
    virtual void End() = 0;
    /// Why the run may not read the file at path while a window of the program itself has
    /// it open ("it is open in the header viewer"), or empty when none has.
    virtual std::string HolderOf(const std::string& path)
    {
        (void)path;
        return {};
    }
};

/// Converts every entry into its report in the output folder and ticks it. The entries are
/// opened and their reports written by the pool's threads, as many at a time as it has
/// threads (without a pool, one after the other on the calling thread); the calling thread
/// decides each report in batch order: it tells the reader's messages, ends the run where
/// the batch order says, asks for the data sets and names the report, which is begun only
/// then (after any earlier report of the same name has ended, so that the later one wins).
/// Ticks, messages and the batch gauge follow batch order. Before any entry is opened, the
/// reports are named by vembra-ascii's rule (PlanReports): captions that would write one report
/// write their whole names plus ".txt" instead, a later entry naming a file an earlier one
/// names, or whose report is still taken, is left out unticked; the notes on that are told
/// to messages at once, in one message. With tables of another format
/// than the report, each entry gets its tables beside where its report would be instead
/// (FileTables.h names them).
/// A missing output folder is created with its parents first; when it cannot be, that is
/// told once and nothing is converted.
/// A file without the FCS signature (the reader has told the user), a report
/// that cannot be written, a file whose data end early, one that changed while it was read
/// (its earlier report kept), or one whose tables cannot be made
/// (a spillover matrix missing, malformed or singular) is told and left unticked, and the
/// run goes on; the summary names them at the end. Cancelled, the run begins no further
/// report and discards the ones being written (their temporaries removed); the finished
/// ones stay ticked. Any other error (a file that cannot be opened, a malformed number)
/// ends the run: no further entry is opened, the reports already being written end and are
/// ticked, and the error of the earliest entry propagates. The progress window is hidden
/// and the cursor restored on every way out, and every reader and report file is closed.
void RunConversion(const std::vector<BatchEntry>& entries, RunWindow& window, MessageSink& messages,
                   char decimalSeparator, WorkPool* pool = nullptr, const TableOptions& tables = {});

} // namespace vembra
