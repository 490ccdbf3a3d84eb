// What the command line asks vembra-ascii to do.
#include "cli/Options.h"

#include "tools/Convert.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>

namespace vembra::cli {

std::optional<std::vector<int>> ParseDataSetList(const std::string& text)
{
    if (text == "all")
        return std::vector<int>{};
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto number = ParseInteger(TrimBlanks(std::string_view(text).substr(start, comma - start)));
        if (!number || *number < 1 || *number > 1000000)
            return std::nullopt;
        numbers.push_back(static_cast<int>(*number));
        start = comma + 1;
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

ParseResult ParseCommandLine(int argc, char** argv)
{
    CLI::App app{"Converts FCS data files into ASCII text reports, one report per file."};
    app.name("vembra-ascii");
    Options options;
    std::string dataSets = "all";
    std::string separator;
    app.add_option("FILE", options.files, "FCS data files to convert")->required();
    app.add_option("-o,--output", options.outputFolder, "folder for the reports (created when missing)");
    app.add_option("-d,--datasets", dataSets, "data sets to write, counted from 1: all, or a list like 1,3");
    const CLI::Option* separatorOption =
        app.add_option("--decimal-separator", separator,
                       "decimal separator of real numbers: . or , (default: the locale's if one of them, else .)");
    app.add_option("-j,--jobs", options.jobs,
                   "files converted at once (default: the number of cores; capped by the open-file limit)")
        ->check(CLI::Range(1, 4096));
    app.add_flag("--stdout", options.toStdout, "write the one FILE's report to standard output");
    app.add_flag("--keywords", options.keywords,
                 "print every data set's keywords and values, control characters escaped, instead of converting");
    app.add_flag("-q,--quiet", options.quiet, "no progress display");
    const std::map<std::string, TableFormat> formats{
        {"report", TableFormat::Report}, {"csv", TableFormat::Csv}, {"tsv", TableFormat::Tsv}};
    app.add_option("--format", options.table.format,
                   "report (default), or csv or tsv: one table per data set, a header row of channel names")
        ->transform(CLI::CheckedTransformer(formats));
    app.add_flag("--labels", options.table.labels, "tables name their columns by $PnS where a parameter has one");
    const std::map<std::string, bool> values{{"channel", false}, {"scale", true}};
    app.add_option("--values", options.table.scaleValues,
                   "channel (default: the stored values) or scale (as $PnE, $PnG and $TIMESTEP give them)")
        ->transform(CLI::CheckedTransformer(values));
    app.add_flag("--compensate", options.table.compensate,
                 "compensate the scale values of a table with the data set's spillover matrix ($SPILLOVER)");
    app.set_version_flag("--version", std::string("vembra-ascii ") + VEMBRA_VERSION);
    try {
        app.parse(argc, argv);
        const auto list = ParseDataSetList(dataSets);
        if (!list)
            throw CLI::ValidationError("--datasets", "expects all or numbers from 1 separated by commas: " + dataSets);
        options.dataSets = *list;
        if (separatorOption->count() > 0) {
            if (separator != "." && separator != ",")
                throw CLI::ValidationError("--decimal-separator", "expects . or , not \"" + separator + "\"");
            options.decimalSeparator = separator[0];
        }
        if (options.toStdout && options.files.size() != 1)
            throw CLI::ValidationError("--stdout", "takes exactly one FILE");
        if (options.toStdout && options.table.format != TableFormat::Report && options.dataSets.size() > 1)
            throw CLI::ValidationError("--stdout", "writes one table: choose one data set with -d");
        options.table.scaleValues = options.table.scaleValues || options.table.compensate;
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return {std::nullopt, status == 0 ? 0 : 2};
    }
    return {options, 0};
}

} // namespace vembra::cli
