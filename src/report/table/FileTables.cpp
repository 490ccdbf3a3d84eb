// The tables of a whole data file: one file per chosen data set, or one table to an output.
#include "report/table/FileTables.h"

#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "report/output/ReportFile.h"
#include "report/table/DataSetTable.h"
#include "tools/Errors.h"

namespace vembra {

namespace {

// Turns the chosen data sets of one file into table files, or one of them into a table on a given
// output. WriteOutputFiles hands the report format on to WriteReportFile; otherwise it plans every
// chosen table first and then writes and commits them one by one. WriteOneTable plans and writes a
// single table with no file of its own. Both end by asking the stream whether it was cut short. A
// data set beyond the end of the chosen flags counts as not chosen.
bool IsChosen(const std::vector<bool>& chosen, int q)
{
    return q < static_cast<int>(chosen.size()) && chosen[q];
}

/// The plan of data set q's table, its notes told to the stream's messages.
TablePlan PlanTold(TFCStream& stream, int q, const TableOptions& options)
{
    TablePlan plan = PlanTable(*stream.DataSets()[q], options);
    for (const std::string& note : plan.notes)
        stream.Messages.Message(note);
    return plan;
}

} // namespace

// Flags beyond dataSetCount are ignored: five set flags for a file of three data sets count as 3.
int ChosenCount(const std::vector<bool>& chosen, int dataSetCount)
{
    int count = 0;
    for (int q = 0; q < dataSetCount; ++q)
        count += IsChosen(chosen, q) ? 1 : 0;
    return count;
}

// The number is used only when the file has several data sets, chosen or not: "run.txt" with
// number 2 of 3 gives "run-2.csv".
std::string TablePath(const std::string& reportPath, TableFormat format, int number, int dataSetCount)
{
    std::string path = reportPath;
    if (path.size() >= 4)
        path.resize(path.size() - 4); // without ".txt"
    if (dataSetCount > 1) {
        path += '-';
        path += std::to_string(number);
    }
    path += TableExtension(format);
    return path;
}

void WriteOutputFiles(const std::string& reportPath, TFCStream& stream, const std::vector<bool>& chosen,
                      EventGauge& gauge, char decimalSeparator, const TableOptions& options,
                      const DataSetStarted& started, WorkPool* pool)
{
    if (options.format == TableFormat::Report) {
        WriteReportFile(reportPath, stream, chosen, gauge, decimalSeparator, started, pool);
        return;
    }
    const int count = stream.DataSetCount();
    std::vector<TablePlan> plans(static_cast<std::size_t>(count));
    // A separate pass, since PlanTable may throw: at that point no table file has been opened.
    // Plans of data sets not chosen stay empty and are not used.
    for (int q = 0; q < count; ++q)
        if (IsChosen(chosen, q))
            plans[static_cast<std::size_t>(q)] = PlanTold(stream, q, options);
    for (int q = 0; q < count; ++q) {
        if (!IsChosen(chosen, q))
            continue;
        if (started)
            started(q);
        ReportFile file(TablePath(reportPath, options.format, q + 1, count), stream.Identity());
        try {
            WriteDataSetTable(file.Output(), *stream.DataSets()[q], plans[static_cast<std::size_t>(q)], options,
                              decimalSeparator, gauge, pool);
        } catch (const TruncatedDataError&) {
            // The complete rows are worth keeping, so the file is committed before the error goes
            // on. The rethrow ends the loop, and later data sets get no table. Other exceptions
            // pass by without a commit.
            CommitUnlessChanged(file, stream);
            throw;
        }
        CommitUnlessChanged(file, stream);
    }
    stream.ThrowIfCutShort();
}

void WriteOneTable(ReportOutput& out, TFCStream& stream, const std::vector<bool>& chosen, EventGauge& gauge,
                   char decimalSeparator, const TableOptions& options, WorkPool* pool)
{
    const int count = stream.DataSetCount();
    // Checked before anything is planned or written, so the loop below writes at most one table;
    // with none chosen it writes nothing.
    if (ChosenCount(chosen, count) > 1)
        throw VembraError("a table to standard output takes one data set, but " +
                          std::to_string(ChosenCount(chosen, count)) + " are chosen: choose one with -d");
    for (int q = 0; q < count; ++q)
        if (IsChosen(chosen, q))
            WriteDataSetTable(out, *stream.DataSets()[q], PlanTold(stream, q, options), options, decimalSeparator,
                              gauge, pool);
    stream.ThrowIfCutShort();
}

} // namespace vembra
