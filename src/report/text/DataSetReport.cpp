// The text report of one data set: header block and the body of its mode.
#include "report/text/DataSetReport.h"

#include "fcs/DataBudget.h"
#include "fcs/TDataSet.h"
#include "report/output/ListBody.h"
#include "report/output/ReportText.h"
#include "tools/Saturating.h"
#include "values/StoredCounts.h"

#include <algorithm>

namespace vembra {

namespace {

void HeaderBlock(ReportOutput& out, const TText& text)
{
    static constexpr const char* lines[][2] = {{"SAMPLE", "$SAMPLE"}, {"CYTOMETER", "$CYT"}, {"INSTITUTE", "$INST"},
                                               {"DATE", "$DATE"},     {"OPERATOR", "$OP"},   {"EVENTS", "$TOT"}};
    for (const auto& [word, keyword] : lines) {
        out.Write(word);
        out.Write(" \"");
        out.Write(text.GetValue(keyword));
        out.Write("\"\r\n");
    }
    out.EndLine();
}

/// Lines 1 to 7 of a parameter's block in the histogram and correlation bodies.
void ParameterBlock(ReportOutput& out, const TPar& par, int number, char separator)
{
    out.Write("Par");
    PutInteger(out, number);
    out.Write("\r\n\"");
    out.Write(par.Name);
    out.Write("\"\r\nResolution ");
    PutInteger(out, par.Resolution);
    out.Write("\r\nDecades ");
    PutReal(out, par.Decades, separator);
    out.Write("\r\nIntersection ");
    PutReal(out, par.Intersection, separator);
    out.Write("\r\nGain ");
    PutReal(out, par.Gain, separator);
    out.Write("\r\n\r\n");
}

/// Writes each parameter's block followed by its counts, a line each.
class HistogramLines final : public CountsVisitor {
public:
    HistogramLines(ReportOutput& out, const std::vector<TPar>& pars, char separator)
        : out_(out), pars_(pars), separator_(separator)
    {
    }
    void BeginParameter(int k) override { ParameterBlock(out_, pars_[static_cast<std::size_t>(k)], k + 1, separator_); }
    void Count(int, double value) override
    {
        char* p = WriteRealText(out_.Room(MaxRealTextLength + 3), value, separator_);
        *p++ = ' ';
        *p++ = '\r';
        *p++ = '\n';
        out_.Commit(p);
    }
    void EndParameter(int) override { out_.EndLine(); }

private:
    ReportOutput& out_;
    const std::vector<TPar>& pars_;
    char separator_;
};

void HistogramBody(ReportOutput& out, TDataSet& dataSet, char separator)
{
    const std::vector<TPar>& pars = dataSet.Text()->Pars();
    int64_t declared = 0;
    for (const TPar& par : pars)
        declared = SaturatingAdd(declared, std::max<int64_t>(par.Resolution, 0));
    HistogramLines lines(out, pars, separator);
    int64_t written = 0;
    if (!VisitHistograms(dataSet, lines, written))
        ThrowTruncated(dataSet, written, declared, "values");
}

/// One row of the correlation matrix. A row that fits the output's buffer is formatted
/// there and kept only when all its values lie within the file, which may turn out shorter
/// than it was at opening; a longer row goes out value by value and stops at the file's end.
/// Returns whether the whole row was written; used counts the bits read.
bool MatrixRow(ReportOutput& out, TDataSet& dataSet, int64_t columns, int64_t& used, char separator)
{
    const int64_t storage = dataSet.Layout(0).StorageBits();
    const int64_t bound = SaturatingMultiply(columns, MaxRealTextLength + 1);
    if (bound <= static_cast<int64_t>(out.Capacity())) {
        char* p = out.Room(static_cast<std::size_t>(bound));
        for (int64_t column = 0; column < columns; ++column) {
            p = WriteRealText(p, dataSet.ReadValue(0), separator);
            *p++ = ' ';
        }
        used = SaturatingAdd(used, SaturatingMultiply(columns, storage));
        if (!WithinFile(dataSet, used))
            return false;
        out.Commit(p);
        return true;
    }
    for (int64_t column = 0; column < columns; ++column) {
        const double value = dataSet.ReadValue(0);
        used = SaturatingAdd(used, storage);
        if (!WithinFile(dataSet, used))
            return false;
        char* p = WriteRealText(out.Room(MaxRealTextLength + 1), value, separator);
        *p++ = ' ';
        out.Commit(p);
    }
    return true;
}

void CorrelationBody(ReportOutput& out, TDataSet& dataSet, char separator)
{
    const std::vector<TPar>& pars = dataSet.Text()->Pars();
    for (int k = 0; k < dataSet.ParCount(); ++k)
        ParameterBlock(out, pars[k], k + 1, separator);
    if (dataSet.ParCount() < 2)
        return;
    // Every matrix value is stored with the layout of the first parameter.
    const int64_t columns = std::max<int64_t>(pars[0].Resolution, 0);
    int64_t rows = 0;
    for (int k = dataSet.ParCount() - 1; k >= 1; --k)
        rows = SaturatingAdd(rows, std::max<int64_t>(pars[k].Resolution, 0));
    if (columns == 0)
        CheckWidthless(dataSet, rows, "empty matrix rows");
    else if (dataSet.Layout(0).StorageBits() <= 0)
        CheckWidthless(dataSet, SaturatingMultiply(rows, columns), "values");
    const int64_t valuesFit = ValuesThatFit(dataSet.AvailableBits(), dataSet.Layout(0).StorageBits(), INT64_MAX);
    const int64_t rowsFit = columns > 0 ? std::min(rows, valuesFit / columns) : rows;
    int64_t used = 0;
    for (int64_t row = 0; row < rowsFit; ++row) {
        if (!MatrixRow(out, dataSet, columns, used, separator))
            ThrowTruncated(dataSet, row * columns, SaturatingMultiply(rows, columns), "values");
        out.EndLine();
    }
    if (rowsFit < rows)
        ThrowTruncated(dataSet, rowsFit * columns, SaturatingMultiply(rows, columns), "values");
}

} // namespace

void WriteDataSetReport(ReportOutput& out, TDataSet& dataSet, EventGauge& gauge, char decimalSeparator, WorkPool* pool)
{
    dataSet.CheckConvertible();
    const TText& text = *dataSet.Text();
    HeaderBlock(out, text);
    dataSet.SeekData();
    switch (text.Mode()) {
    case 'L':
        CheckListWidthless(dataSet);
        WriteListBody(out, dataSet, gauge, decimalSeparator, pool);
        break;
    case 'U':
        HistogramBody(out, dataSet, decimalSeparator);
        break;
    case 'C':
        CorrelationBody(out, dataSet, decimalSeparator);
        break;
    default:
        break;
    }
}

} // namespace vembra
