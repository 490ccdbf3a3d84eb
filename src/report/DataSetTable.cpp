// The table of one data set: a header row of column names and one row per event or channel.
#include "report/DataSetTable.h"

#include "fcs/TDataSet.h"
#include "report/ColumnNames.h"
#include "report/DataBudget.h"
#include "report/ListBody.h"
#include "report/ReportText.h"
#include "tools/Saturating.h"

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
    void Number(double value, bool first)
    {
        // Asks for the longest number plus one separator byte, even for a short number, because
        // WriteRealText may use all of its 22 bytes as scratch. Commit gets the end of the text,
        // so the scratch bytes behind it are left out.
        char* p = out.Room(MaxRealTextLength + 1);
        if (!first)
            *p++ = fieldSeparator;
        out.Commit(WriteRealText(p, value, decimalSeparator));
    }
    void Separator() { out.Write(std::string_view(&fieldSeparator, 1)); }
    void EndRow() { out.Write("\n"); }
};

void HeaderRow(TableWriter& table, const std::vector<std::string>& columns)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        table.Text(columns[i], i == 0);
    table.EndRow();
}

/// Every parameter's channel values, as far as the file holds them; returns the values read
/// and whether the file held all that were declared.
bool ReadHistograms(TDataSet& dataSet, std::vector<std::vector<double>>& counts, int64_t& read)
{
    const std::vector<TPar>& pars = dataSet.Text()->Pars();
    // Values without width are summed and bounded before the first read, because ValuesThatFit
    // lets all of them through. The sum saturates so that huge resolutions cannot wrap to a small
    // count.
    int64_t widthless = 0;
    for (int k = 0; k < dataSet.ParCount(); ++k)
        if (dataSet.Layout(k).StorageBits() <= 0)
            widthless = SaturatingAdd(widthless, std::max<int64_t>(pars[k].Resolution, 0));
    CheckWidthless(dataSet, widthless, "values");
    int64_t bits = dataSet.AvailableBits();
    int64_t used = 0;
    counts.assign(pars.size(), {});
    for (int k = 0; k < dataSet.ParCount(); ++k) {
        const int64_t storage = std::max<int64_t>(dataSet.Layout(k).StorageBits(), 0);
        const int64_t wanted = std::max<int64_t>(pars[k].Resolution, 0);
        // With 100 bits left, 32-bit values and 4 channels declared, fit is 3: three values are
        // read, then the function returns false and the columns of later parameters stay empty.
        const int64_t fit = ValuesThatFit(bits, storage, wanted);
        for (int64_t line = 0; line < fit; ++line) {
            const double value = dataSet.ReadValue(k);
            used += storage;
            // used already includes the value just read, so one that reaches past the end is
            // dropped before it enters counts or read.
            if (!WithinFile(dataSet, used)) // the file shrank while it was read
                return false;
            counts[static_cast<std::size_t>(k)].push_back(value);
            ++read;
        }
        if (fit < wanted)
            return false;
        bits -= fit * storage;
    }
    return true;
}

// Reads all histograms before writing a row, since they are stored parameter by parameter while a
// row needs a value from each. For a short file the header and the complete rows are still written
// before the error is thrown.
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
    // A histogram cut short ends the table, whereas one declared with fewer channels gets empty
    // fields. With resolutions 256 and 1024 and the second cut at 300, rows 0 to 299 are written
    // and the first column is empty from 256 on.
    rows = std::min(rows, complete);
    for (int64_t channel = 0; channel < rows; ++channel) {
        table.Number(static_cast<double>(channel), true);
        for (const std::vector<double>& column : counts) {
            if (channel < static_cast<int64_t>(column.size()))
                table.Number(column[static_cast<std::size_t>(channel)], false);
            else
                table.Separator();
        }
        table.EndRow();
    }
    if (!whole)
        ThrowTruncated(dataSet, read, declared, "values");
}

/// The header of the correlation table: the first parameter's name, then one column per
/// channel of each further parameter in storage order, k = P-1 down to 1.
void CorrelationHeader(TableWriter& table, const TDataSet& dataSet, const TablePlan& plan, int64_t storageRows)
{
    table.Text(plan.columns[0], true);
    int64_t column = 0;
    // With resolutions 4, 2 and 3, the first name is followed by three columns for k = 2, numbered
    // 0 to 2, then two for k = 1. A storageRows of 0 leaves just the first name.
    for (int k = dataSet.ParCount() - 1; k >= 1 && column < storageRows; --k) {
        const int64_t resolution = std::max<int64_t>(dataSet.Text()->Pars()[static_cast<std::size_t>(k)].Resolution, 0);
        for (int64_t c = 0; c < resolution && column < storageRows; ++c, ++column)
            table.Text(plan.columns[static_cast<std::size_t>(k)] + " " + std::to_string(c), false);
    }
    table.EndRow();
}

void CorrelationTable(TableWriter& table, TDataSet& dataSet, const TablePlan& plan)
{
    const std::vector<TPar>& pars = dataSet.Text()->Pars();
    if (dataSet.ParCount() < 2) {
        HeaderRow(table, plan.columns);
        return;
    }
    const int64_t columns = std::max<int64_t>(pars[0].Resolution, 0);
    int64_t rows = 0;
    for (int k = dataSet.ParCount() - 1; k >= 1; --k)
        rows = SaturatingAdd(rows, std::max<int64_t>(pars[static_cast<std::size_t>(k)].Resolution, 0));
    // When the first parameter has no channels there are no values to read, yet the header still
    // gets one column per matrix row, so that number needs a bound too.
    if (columns == 0)
        CheckWidthless(dataSet, rows, "empty matrix rows");
    else if (dataSet.Layout(0).StorageBits() <= 0)
        CheckWidthless(dataSet, SaturatingMultiply(rows, columns), "values");
    const int64_t storage = dataSet.Layout(0).StorageBits();
    const int64_t valuesFit = ValuesThatFit(dataSet.AvailableBits(), storage, INT64_MAX);
    // Counts whole stored rows: if 1000 values fit and columns is 256, rowsFit is at most 3. The
    // division also keeps rowsFit * columns within valuesFit, so that product cannot overflow.
    const int64_t rowsFit = columns > 0 ? std::min(rows, valuesFit / columns) : rows;
    // The table is the stored matrix turned: a row per channel of the first parameter.
    std::vector<double> matrix;
    matrix.reserve(static_cast<std::size_t>(rowsFit * columns));
    int64_t used = 0;
    for (int64_t i = 0; i < rowsFit * columns; ++i) {
        const double value = dataSet.ReadValue(0);
        used = SaturatingAdd(used, storage);
        if (!WithinFile(dataSet, used))
            break;
        matrix.push_back(value);
    }
    const int64_t read = static_cast<int64_t>(matrix.size());
    const bool whole = rowsFit == rows && read == rowsFit * columns;
    CorrelationHeader(table, dataSet, plan, whole ? rows : 0);
    // With 4 columns, stored row 2 and channel 1 take matrix[9]. An incomplete matrix writes no
    // rows, because each output row needs a value from every stored row.
    for (int64_t channel = 0; whole && channel < columns; ++channel) {
        table.Number(static_cast<double>(channel), true);
        for (int64_t row = 0; row < rows; ++row)
            table.Number(matrix[static_cast<std::size_t>(row * columns + channel)], false);
        table.EndRow();
    }
    // A row that was only begun is not reported as read: 10 values with 4 columns count as 8.
    if (!whole)
        ThrowTruncated(dataSet, read - read % std::max<int64_t>(columns, 1), SaturatingMultiply(rows, columns),
                       "values");
}

} // namespace

TablePlan PlanTable(const TDataSet& dataSet, const TableOptions& options)
{
    const TText& text = *dataSet.Text();
    TablePlan plan;
    plan.columns = ParameterNames(text, options.labels);
    if (text.Mode() == 'L' && (options.scaleValues || options.compensate)) {
        std::optional<Spillover> spillover;
        if (options.compensate) {
            spillover = ReadSpillover(dataSet);
            // k indexes columns directly, which holds because the extra leading column is inserted
            // for mode 'U' only.
            for (const int k : spillover->parameters)
                plan.columns[static_cast<std::size_t>(k)] = "Comp-" + plan.columns[static_cast<std::size_t>(k)];
        }
        // The scales are passed even when only compensation is asked for; with scaling alone,
        // spillover stays empty.
        plan.transform = std::make_unique<ScaleTransform>(ScalesOf(text), std::move(spillover));
    }
    if (text.Mode() == 'U')
        plan.columns.insert(plan.columns.begin(), "channel");
    // Comes last so that the prefixed names and the added "channel" column take part.
    MakeUnique(plan.columns);
    return plan;
}

void WriteDataSetTable(ReportOutput& out, TDataSet& dataSet, const TablePlan& plan, const TableOptions& options,
                       char decimalSeparator, EventGauge& gauge, WorkPool* pool)
{
    TableWriter table{out, decimalSeparator, FieldSeparatorOf(options.format, decimalSeparator),
                      options.format != TableFormat::Tsv};
    dataSet.SeekData();
    switch (dataSet.Text()->Mode()) {
    case 'L': {
        CheckListWidthless(dataSet);
        HeaderRow(table, plan.columns);
        // The style borrows the transform, so plan must live until WriteEventLines returns. The
        // pointer is null when neither scaling nor compensation was planned.
        EventLineStyle style{decimalSeparator, table.fieldSeparator, true, plan.transform.get()};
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
