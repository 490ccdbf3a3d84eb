// Whether a re-run with --skip-existing may leave an input alone.
#include "cli/UpToDate.h"

#include "fcs/TFCStream.h"
#include "report/table/FileTables.h"
#include "tools/FileSystem.h"

#include <algorithm>

namespace vembra::cli {

namespace {

/// The data sets options choose from a file of count (numbers beyond it kept, so that they
/// are looked for and missed).
std::vector<int> ChosenNumbers(const Options& options, int count)
{
    if (!options.dataSets.empty())
        return options.dataSets;
    std::vector<int> numbers;
    for (int number = 1; number <= count; ++number)
        numbers.push_back(number);
    return numbers;
}

/// The number of data sets in the input; 0 when it cannot be read, which its conversion will tell.
int DataSetCount(const Input& input)
{
    try {
        SilentSink quiet;
        const TFCStream stream(input.path, quiet);
        return stream.Failed() ? 0 : stream.DataSetCount();
    } catch (const std::exception&) {
        return 0;
    }
}

bool TablesAreUpToDate(const Input& input, const std::string& report, const Options& options)
{
    const TableFormat format = options.table.format;
    const bool onlyFirst = std::all_of(options.dataSets.begin(), options.dataSets.end(), [](int n) { return n == 1; });
    // A whole conversion names a file's only table NAME.csv, so that one newer than the
    // input tells that the input holds one data set: it need not be opened.
    if (onlyFirst && IsNewerThan(TablePath(report, format, 1, 1), input.path))
        return true;
    const int first = options.dataSets.empty() ? 1 : options.dataSets.front();
    if (!IsNewerThan(TablePath(report, format, first, 2), input.path))
        return false;
    const int count = DataSetCount(input);
    if (count < 2)
        return false;
    const std::vector<int> numbers = ChosenNumbers(options, count);
    return std::all_of(numbers.begin(), numbers.end(), [&](int number) {
        return number <= count && IsNewerThan(TablePath(report, format, number, count), input.path);
    });
}

} // namespace

bool IsUpToDate(const Input& input, const std::string& report, const Options& options)
{
    if (options.table.format == TableFormat::Report)
        return IsNewerThan(report, input.path);
    return TablesAreUpToDate(input, report, options);
}

} // namespace vembra::cli
