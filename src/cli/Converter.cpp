// Converting one data file into its report, as vembra-ascii does it.
#include "cli/Converter.h"

#include "cli/KeywordListing.h"

#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "report/text/FileReport.h"
#include "report/table/FileTables.h"
#include "tools/Errors.h"

#include <cstdio>

namespace vembra::cli {

namespace {

std::vector<bool> ChosenDataSets(const TFCStream& stream, const Options& options)
{
    const int count = stream.DataSetCount();
    if (options.dataSets.empty())
        return std::vector<bool>(static_cast<size_t>(count), true);
    std::vector<bool> chosen(static_cast<size_t>(count), false);
    for (int number : options.dataSets) {
        if (number > count)
            throw VembraError("data set " + std::to_string(number) + " does not exist: the file holds " +
                              std::to_string(count) + (count == 1 ? " data set" : " data sets"));
        chosen[static_cast<size_t>(number - 1)] = true;
    }
    return chosen;
}

} // namespace

void ConvertFile(const std::string& file, const std::string& report, const Options& options, char decimalSeparator, EventGauge& gauge,
                 MessageSink& messages, WorkPool& pool)
{
    TFCStream stream(file, messages);
    if (stream.Failed())
        throw NotFcsError();
    const std::vector<bool> chosen = ChosenDataSets(stream, options);
    if (options.toStdout) {
        FdOutput out(StandardOutput(), "standard output");
        try {
            if (options.table.format == TableFormat::Report)
                WriteFileReport(out, stream, chosen, gauge, decimalSeparator, {}, &pool);
            else
                WriteOneTable(out, stream, chosen, gauge, decimalSeparator, options.table, &pool);
        } catch (const TruncatedDataError&) {
            out.Flush();
            throw;
        }
        out.Flush();
        return;
    }
    WriteOutputFiles(report, stream, chosen, gauge, decimalSeparator, options.table, {}, &pool);
}

void PrintKeywords(const std::string& file, const std::string& shown, MessageSink& messages, bool json)
{
    TFCStream stream(file, messages);
    if (stream.Failed())
        throw NotFcsError();
    std::string text;
    for (int q = 0; q < stream.DataSetCount(); ++q) {
        const TText& keywords = *stream.DataSets()[q]->Text();
        if (json)
            AppendKeywordJson(text, shown, q + 1, keywords);
        else
            AppendKeywordLines(text, shown, q + 1, keywords);
    }
    FdOutput out(StandardOutput(), "standard output");
    out.Write(text);
    out.Flush();
    stream.ThrowIfCutShort();
}

} // namespace vembra::cli
