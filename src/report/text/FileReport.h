// The report of a whole data file: its chosen data sets, one after the other.
#pragma once

#include "report/output/EventGauge.h"
#include "report/output/ReportOutput.h"

#include <functional>
#include <string>
#include <vector>

namespace vembra {

class ReportFile;
class TFCStream;
class WorkPool;

/// Called with the index of each chosen data set before its report is written.
using DataSetStarted = std::function<void(int)>;

/// Appends the reports of the data sets q with chosen[q] true, in ascending order, each
/// followed by one empty line when q is not the file's last data set.
void WriteFileReport(ReportOutput& out, TFCStream& stream, const std::vector<bool>& chosen, EventGauge& gauge,
                     char decimalSeparator, const DataSetStarted& started = {}, WorkPool* pool = nullptr);

/// Renames file, written of stream's data file, into place; throws FileChangedError instead,
/// keeping any earlier report, when the data file changed while it was read.
void CommitUnlessChanged(ReportFile& file, const TFCStream& stream);

/// Writes the file report to reportPath through a temporary file renamed into place.
/// A report that would replace the data file itself is refused before anything is
/// written. A write failure or a data file that changed while it was read leaves no report
/// and keeps an earlier one; a file that ends before its
/// declared data keeps the complete lines written and rethrows TruncatedDataError.
void WriteReportFile(const std::string& reportPath, TFCStream& stream, const std::vector<bool>& chosen,
                     EventGauge& gauge, char decimalSeparator, const DataSetStarted& started = {},
                     WorkPool* pool = nullptr);

} // namespace vembra
