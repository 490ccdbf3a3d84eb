// The "ASCII" run over the batch: one reader and one report at a time, entry by entry.
#pragma once

#include "fcs/MessageSink.h"
#include "report/EventGauge.h"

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
/// batch's check boxes, the output path and a message box.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    /// Hourglass cursor; the files gauge at 0 of entries; the progress window shown.
    virtual void Begin(int entries) = 0;
    /// "File: " and the caption, the data-set label emptied, repainted at once.
    virtual void FileStarting(const std::string& caption) = 0;
    /// Fills the dialog for a file of count data sets and, when count > 1 and the user
    /// has not asked to be left alone, shows it; returns the check of every data set.
    virtual std::vector<bool> ChooseDataSets(const std::string& caption, int count) = 0;
    /// The output folder, read once per file just before its report is created.
    virtual std::string OutputFolder() = 0;
    /// "DataSet " and q, repainted at once.
    virtual void DataSetStarting(int q) = 0;
    /// The gauge of events written.
    virtual EventGauge& Events() = 0;
    /// Ticks the check box of entry p.
    virtual void Converted(int p) = 0;
    /// The files gauge at done.
    virtual void FilesDone(int done) = 0;
    /// Shows a message and waits for OK.
    virtual void Tell(const std::string& message) = 0;
    /// Hides the progress window and restores the cursor.
    virtual void End() = 0;
    /// Why the program itself holds the lock on the file at path (a window of its own has
    /// it open), or empty when it does not, so that the lock is another program's.
    virtual std::string LockHolder(const std::string& path)
    {
        (void)path;
        return {};
    }
};

/// Converts every entry in order into its report in the output folder and ticks it.
/// A missing output folder is created with its parents first; when it cannot be, that is
/// told once and nothing is converted.
/// A file without the FCS signature ends the run (the reader has told the user). A report
/// that cannot be written, or a file whose data end early, is told and left unticked, and
/// the run goes on. Any other error (a file that cannot be opened, a malformed number)
/// ends the run and propagates; the progress window is hidden and the cursor restored
/// on every way out, and the reader and the report file are closed.
void RunConversion(const std::vector<BatchEntry>& entries, RunWindow& window, MessageSink& messages,
                   char decimalSeparator, WorkPool* pool = nullptr);

} // namespace vembra
