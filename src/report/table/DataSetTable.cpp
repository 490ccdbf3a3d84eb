// The table of one data set: a header row of column names and one row per event or channel.
#include "report/table/DataSetTable.h"

#include "fcs/DataBudget.h"
#include "fcs/TDataSet.h"
#include "report/output/ListBody.h"
#include "report/output/ReportText.h"
#include "report/output/ShortestText.h"
#include "report/table/ColumnNames.h"
#include "report/table/TableValues.h"
#include "tools/Convert.h"
#include "tools/Saturating.h"
#include "values/StoredCounts.h"

#include <algorithm>

namespace vembra {

namespace {

/// Where the fields of one table go: its separators and its quoting.
struct TableWriter {
    ReportOutput& out;
    char decimalSeparator;
    char fieldSeparator;
    bool quoting;

    void Text(std::string_view field, bool first)
    {
        if (!first)
            out.Write(std::string_view(&fieldSeparator, 1));
        WriteTextField(out, field, fieldSeparator, quoting);
    }
    // Formats straight into the output's buffer: Room is asked for the longest number plus one
    // separator, and Commit gets the end of the text written. The separator has to go in before
    // the number, through the same pointer.
    void Number(double value, bool first, bool asFloat32 = false)
    {
        char* p = out.Room(MaxShortestTextLength + 1);
        if (!first)
            *p++ = fieldSeparator;
        out.Commit(WriteShortestText(p, value, asFloat32, decimalSeparator));
    }
    // A separator with nothing after it makes an empty field.
    void Separator() { out.Write(std::string_view(&fieldSeparator, 1)); }
    void EndRow() { out.Write("\n"); }
};

void HeaderRow(TableWriter& table, const std::vector<std::string>& columns)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        table.Text(columns[i], i == 0);
    table.EndRow();
}

// Reads all counts first and then writes them turned, since the counts are held per parameter
// while a table row needs one channel of each.
void HistogramTable(TableWriter& table, TDataSet& dataSet, const TablePlan& plan)
{
    HeaderRow(table, plan.columns);
    std::vector<std::vector<double>> counts;
    int64_t read = 0;
    const bool whole = ReadHistograms(dataSet, counts, read);
    int64_t rows = 0, declared = 0, complete = INT64_MAX;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int64_t resolution = std::max<int64_t>(dataSet.Text()->Pars()[k].Resolution, 0);
        rows = std::max(rows, resolution);
        declared = SaturatingAdd(declared, resolution);
        if (static_cast<int64_t>(counts[k].size()) < resolution)
            complete = std::min(complete, static_cast<int64_t>(counts[k].size()));
    }
    // Only columns shorter than their resolution limit the rows. With resolutions 4 and 8 and 4
    // and 5 counts read, rows is 8 and complete is 5, so channels 0 to 4 are written. The first
    // column is full and does not count as short; its field at channel 4 is empty.
    rows = std::min(rows, complete);
    for (int64_t channel = 0; channel < rows; ++channel) {
        table.Number(static_cast<double>(channel), true);
        for (const std::vector<double>& column : counts) {
            // Past a parameter's last channel the field stays empty, so the later columns keep
            // their places.
            if (channel < static_cast<int64_t>(column.size()))
                table.Number(column[static_cast<std::size_t>(channel)], false,
                             plan.storedFloat32[static_cast<std::size_t>(&column - counts.data())] != 0);
            else
                table.Separator();
        }
        table.EndRow();
    }
    // Thrown after the loop, so that the complete rows are already in the output.
    if (!whole)
        ThrowTruncated(dataSet, read, declared, "values");
}

/// The header of the correlation table: the first parameter's name, then one column per
/// channel of each further parameter in storage order, k = P-1 down to 1.
void CorrelationHeader(TableWriter& table, const TDataSet& dataSet, const TablePlan& plan, int64_t storageRows)
{
    table.Text(plan.columns[0], true);
    int64_t column = 0;
    // storageRows ends both loops, so the header never gets more channel columns than the rows
    // below it have values.
    for (int k = dataSet.ParCount() - 1; k >= 1 && column < storageRows; --k) {
        const int64_t resolution = std::max<int64_t>(dataSet.Text()->Pars()[static_cast<std::size_t>(k)].Resolution, 0);
        for (int64_t c = 0; c < resolution && column < storageRows; ++c, ++column)
            table.Text(plan.columns[static_cast<std::size_t>(k)] + " " + std::to_string(c), false);
    }
    table.EndRow();
}

void CorrelationTable(TableWriter& table, TDataSet& dataSet, const TablePlan& plan)
{
    // With fewer than two parameters there is no matrix, and the table is its header alone.
    if (dataSet.ParCount() < 2) {
        HeaderRow(table, plan.columns);
        return;
    }
    const StoredMatrix stored = ReadCorrelationMatrix(dataSet);
    const int64_t columns = stored.columns;
    const int64_t rows = stored.rows;
    const std::vector<double>& matrix = stored.values;
    const int64_t read = static_cast<int64_t>(matrix.size());
    const bool whole = stored.whole;
    // The table is the stored matrix turned: a row per channel of the first parameter.
    CorrelationHeader(table, dataSet, plan, whole ? rows : 0);
    // A table row takes one value from each stored row, so a matrix that ends early has no
    // complete table row and none is written. The value for a channel lies at row * columns +
    // channel: with 4 columns, row 2 and channel 1 give index 9.
    for (int64_t channel = 0; whole && channel < columns; ++channel) {
        table.Number(static_cast<double>(channel), true);
        for (int64_t row = 0; row < rows; ++row)
            table.Number(matrix[static_cast<std::size_t>(row * columns + channel)], false, plan.storedFloat32[0] != 0);
        table.EndRow();
    }
    // Values of an unfinished stored row are not counted as read: with 4 columns, 10 values give
    // 10 - 10 % 4 = 8. The lower bound of 1 keeps the remainder defined when there are no columns.
    if (!whole)
        ThrowTruncated(dataSet, read - read % std::max<int64_t>(columns, 1), SaturatingMultiply(rows, columns),
                       "values");
}

} // namespace

// Works out names, transform, notes and float32 flags without writing anything, so a caller can
// plan several tables before it opens the first file.
TablePlan PlanTable(const TDataSet& dataSet, const TableOptions& options)
{
    dataSet.CheckConvertible();
    const TText& text = *dataSet.Text();
    TablePlan plan;
    plan.columns = ParameterNames(text, options.labels);
    if (text.Mode() == 'L' && (options.scaleValues || options.compensate)) {
        std::optional<Spillover> spillover;
        if (options.compensate) {
            // The spillover's parameter numbers count from 0 and index the columns directly. The
            // prefix is added here because the spillover is moved into the transform below.
            spillover = ReadSpillover(dataSet);
            for (const int k : spillover->parameters)
                plan.columns[static_cast<std::size_t>(k)] = "Comp-" + plan.columns[static_cast<std::size_t>(k)];
        }
        plan.transform = std::make_unique<ScaleTransform>(ScalesOf(text), std::move(spillover));
        if (const auto step = UnreadableTimeStep(text))
            plan.notes.push_back(DataSetInMessage(dataSet) + ": \"$TIMESTEP\" " + Quoted(*step) +
                                 " is not a number; time values left unscaled");
    }
    // Needs the finished transform: a value it changes is no longer the stored float32 and must be
    // written as a double. An untouched float32 0.1 is written as 0.1, where its double would give
    // 0.10000000149011612.
    for (int k = 0; k < dataSet.ParCount(); ++k)
        plan.storedFloat32.push_back(dataSet.Layout(k).kind == ValueKind::Float32 &&
                                     !(plan.transform && plan.transform->Changes(k)));
    // From here on the histogram names are one place ahead of storedFloat32, which stays indexed
    // by parameter from 0.
    if (text.Mode() == 'U')
        plan.columns.insert(plan.columns.begin(), "channel");
    // Comes last so that the prefixed names and "channel" take part. As "channel" stands first, a
    // histogram parameter of that name becomes "channel (2)".
    MakeUnique(plan.columns);
    return plan;
}

void WriteDataSetTable(ReportOutput& out, TDataSet& dataSet, const TablePlan& plan, const TableOptions& options,
                       char decimalSeparator, EventGauge& gauge, WorkPool* pool)
{
    TableWriter table{out, decimalSeparator, FieldSeparatorOf(options.format, decimalSeparator),
                      options.format != TableFormat::Tsv};
    // The readers below take values from the current position, so the data must be sought before
    // any of them runs.
    dataSet.SeekData();
    switch (dataSet.Text()->Mode()) {
    case 'L': {
        // Checked ahead of the header, so a data set refused here adds nothing to the output.
        CheckListWidthless(dataSet);
        HeaderRow(table, plan.columns);
        // The style points into plan, which therefore has to live until WriteEventLines returns.
        // The transform pointer is null when values are shown as stored.
        EventLineStyle style{decimalSeparator, table.fieldSeparator, true, plan.transform.get(),
                             plan.storedFloat32.data()};
        WriteEventLines(out, dataSet, gauge, style, pool);
        break;
    }
    case 'U':
        HistogramTable(table, dataSet, plan);
        break;
    case 'C':
        CorrelationTable(table, dataSet, plan);
        break;
    default:
        HeaderRow(table, plan.columns);
        break;
    }
}

} // namespace vembra
