// The report of a whole data file: its chosen data sets, one after the other.
#include "report/text/FileReport.h"

#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "report/output/ReportFile.h"
#include "report/text/DataSetReport.h"
#include "tools/Errors.h"

namespace vembra {

// Writes the text report of a data file's chosen data sets, in file order. WriteReportFile opens
// the report file, lets WriteFileReport fill its output and finishes through CommitUnlessChanged,
// both on success and when the data ends early. Other exceptions leave without a commit.
void WriteFileReport(ReportOutput& out, TFCStream& stream, const std::vector<bool>& chosen, EventGauge& gauge,
                     char decimalSeparator, const DataSetStarted& started, WorkPool* pool)
{
    const int count = stream.DataSetCount();
    for (int q = 0; q < count; ++q) {
        if (q >= static_cast<int>(chosen.size()) || !chosen[q])
            continue;
        if (started)
            started(q);
        WriteDataSetReport(out, *stream.DataSets()[q], gauge, decimalSeparator, pool);
        if (q < count - 1)
            out.EndLine();
    }
    stream.ThrowIfCutShort();
}

// The check must come first: if the data file changed, it throws and Commit is not reached.
void CommitUnlessChanged(ReportFile& file, const TFCStream& stream)
{
    stream.ThrowIfChanged();
    file.Commit();
}

void WriteReportFile(const std::string& reportPath, TFCStream& stream, const std::vector<bool>& chosen,
                     EventGauge& gauge, char decimalSeparator, const DataSetStarted& started, WorkPool* pool)
{
    ReportFile file(reportPath, stream.Identity());
    try {
        WriteFileReport(file.Output(), stream, chosen, gauge, decimalSeparator, started, pool);
    } catch (const TruncatedDataError&) {
        // Keeps the part that could be written; the caller still gets the truncation error.
        CommitUnlessChanged(file, stream);
        throw;
    }
    CommitUnlessChanged(file, stream);
}

} // namespace vembra
