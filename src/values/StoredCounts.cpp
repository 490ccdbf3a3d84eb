// The counts a histogram or correlation data set stores, read as far as the file holds them.
#include "values/StoredCounts.h"

#include "fcs/DataBudget.h"
#include "fcs/TDataSet.h"
#include "tools/Saturating.h"

#include <algorithm>

namespace vembra {

namespace {

/// Keeps each parameter's counts in its own vector.
class CountsCollector final : public CountsVisitor {
public:
    // Keeps a reference, so the vectors must outlive the collector and must already be one per
    // parameter; Count indexes them without a bounds check.
    explicit CountsCollector(std::vector<std::vector<double>>& counts) : counts_(counts) {}
    void BeginParameter(int) override {}
    void Count(int k, double value) override { counts_[static_cast<std::size_t>(k)].push_back(value); }
    void EndParameter(int) override {}

private:
    std::vector<std::vector<double>>& counts_;
};

} // namespace

// Two counters run side by side: bits is what the file had left when the visit began, less each
// finished parameter, and used is what has been read so far. A parameter of 1024 values at 16 bits
// takes 16384 from bits. read is only added to, so the caller sets its start value.
bool VisitHistograms(TDataSet& dataSet, CountsVisitor& visitor, int64_t& read)
{
    const std::vector<TPar>& pars = dataSet.Text()->Pars();
    // Values without width take no bits, so the file's size cannot limit how many are declared.
    // They are summed over all parameters and checked before the first visit; the saturating sum
    // keeps huge $PnR from overflowing.
    int64_t widthless = 0;
    for (int k = 0; k < dataSet.ParCount(); ++k)
        if (dataSet.Layout(k).StorageBits() <= 0)
            widthless = SaturatingAdd(widthless, std::max<int64_t>(pars[k].Resolution, 0));
    CheckWidthless(dataSet, widthless, "values");
    int64_t bits = dataSet.AvailableBits();
    int64_t used = 0;
    for (int k = 0; k < dataSet.ParCount(); ++k) {
        visitor.BeginParameter(k);
        const int64_t storage = std::max<int64_t>(dataSet.Layout(k).StorageBits(), 0);
        const int64_t wanted = std::max<int64_t>(pars[k].Resolution, 0);
        const int64_t fit = ValuesThatFit(bits, storage, wanted);
        for (int64_t line = 0; line < fit; ++line) {
            const double value = dataSet.ReadValue(k);
            // Counted before the check, so a value that reached past the end is neither handed
            // over nor added to read.
            used += storage;
            if (!WithinFile(dataSet, used)) // the file shrank while it was read
                return false;
            visitor.Count(k, value);
            ++read;
        }
        // The next parameter would start after the values that are absent, so nothing behind this
        // point can be read.
        if (fit < wanted)
            return false;
        bits -= fit * storage;
        visitor.EndParameter(k);
    }
    return true;
}

bool ReadHistograms(TDataSet& dataSet, std::vector<std::vector<double>>& counts, int64_t& read)
{
    // Drops what counts held before. A parameter the file does not reach keeps an empty vector, so
    // the index still matches the parameter.
    counts.assign(dataSet.Text()->Pars().size(), {});
    CountsCollector collector(counts);
    return VisitHistograms(dataSet, collector, read);
}

StoredMatrix ReadCorrelationMatrix(TDataSet& dataSet)
{
    const std::vector<TPar>& pars = dataSet.Text()->Pars();
    StoredMatrix matrix;
    matrix.columns = std::max<int64_t>(pars[0].Resolution, 0);
    // With $P1R 4, $P2R 3 and $P3R 2 the matrix has 3 + 2 = 5 rows of 4 columns, 20 values.
    for (int k = dataSet.ParCount() - 1; k >= 1; --k)
        matrix.rows = SaturatingAdd(matrix.rows, std::max<int64_t>(pars[static_cast<std::size_t>(k)].Resolution, 0));
    if (matrix.columns == 0)
        CheckWidthless(dataSet, matrix.rows, "empty matrix rows");
    else if (dataSet.Layout(0).StorageBits() <= 0)
        CheckWidthless(dataSet, SaturatingMultiply(matrix.rows, matrix.columns), "values");
    const int64_t storage = dataSet.Layout(0).StorageBits();
    const int64_t valuesFit = ValuesThatFit(dataSet.AvailableBits(), storage, INT64_MAX);
    // Only whole rows are planned: room for 10 values at 4 columns gives 10 / 4 = 2 rows, and the
    // 2 values left over are not read. Without columns there is nothing to divide by, and the rows
    // stand as declared.
    const int64_t rowsFit = matrix.columns > 0 ? std::min(matrix.rows, valuesFit / matrix.columns) : matrix.rows;
    matrix.values.reserve(static_cast<std::size_t>(rowsFit * matrix.columns));
    int64_t used = 0;
    for (int64_t i = 0; i < rowsFit * matrix.columns; ++i) {
        const double value = dataSet.ReadValue(0);
        used = SaturatingAdd(used, storage);
        if (!WithinFile(dataSet, used)) // the file shrank while it was read
            break;
        matrix.values.push_back(value);
    }
    // Both halves are needed: the first fails when the file was too short from the start, the
    // second when the loop broke off early. A matrix without columns counts as whole with no
    // values.
    matrix.whole = rowsFit == matrix.rows &&
                   static_cast<int64_t>(matrix.values.size()) == SaturatingMultiply(rowsFit, matrix.columns);
    return matrix;
}

} // namespace vembra
