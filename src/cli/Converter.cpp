// Converting one data file into its report, as vembra-ascii does it.
#include "cli/Converter.h"

#include "cli/KeywordListing.h"
#include "cli/StandardOutputWrite.h"

#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "report/table/FileTables.h"
#include "report/text/FileReport.h"
#include "tools/Errors.h"
#include "tools/FileSystem.h"

#include <cstdio>

namespace vembra::cli {

namespace {

// Turns the listed numbers into one flag per data set of the file, with flag 0 standing for data
// set 1. In a file of three, the list 3, 1, 3 gives true, false, true, so neither the order nor a
// repeat in the list survives.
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

/// The rows kept from data that end early must not pass for a whole conversion when the
/// run is started again with --skip-existing: the last output written (the report, or the
/// table of data set last, counted from 0) is made older than the input. The tables before
/// it are whole, but the set they belong to is not.
void MarkCutShortOutput(const std::string& report, TableFormat format, int last, int count, const std::string& input)
{
    // Where the time cannot be set, the output stays as it is: the conversion has failed
    // and tells so all the same.
    if (format == TableFormat::Report)
        MakeOlderThan(report, input);
    else if (last >= 0)
        MakeOlderThan(TablePath(report, format, last + 1, count), input);
}

} // namespace

void ConvertFile(const std::string& file, const std::string& report, const Options& options, char decimalSeparator,
                 EventGauge& gauge, MessageSink& messages, WorkPool& pool)
{
    TFCStream stream(file, messages);
    if (stream.Failed())
        throw NotFcsError();
    const std::vector<bool> chosen = ChosenDataSets(stream, options);
    if (options.toStdout) {
        StandardOutputStream out;
        try {
            if (options.table.format == TableFormat::Report)
                WriteFileReport(out, stream, chosen, gauge, decimalSeparator, {}, &pool);
            else
                WriteOneTable(out, stream, chosen, gauge, decimalSeparator, options.table, &pool);
        } catch (const TruncatedDataError&) {
            out.Flush();
            stream.ThrowIfChanged();
            throw;
        }
        out.Flush();
        // What went out cannot be taken back: the run fails all the same.
        stream.ThrowIfChanged();
        return;
    }
    int last = -1; // the data set begun last
    try {
        WriteOutputFiles(
            report, stream, chosen, gauge, decimalSeparator, options.table, [&last](int q) { last = q; }, &pool);
    } catch (const TruncatedDataError&) {
        MarkCutShortOutput(report, options.table.format, last, stream.DataSetCount(), file);
        throw;
    }
}

void PrintKeywords(const std::string& file, const std::string& shown, const Options& options, MessageSink& messages)
{
    TFCStream stream(file, messages);
    if (stream.Failed())
        throw NotFcsError();
    const std::vector<bool> chosen = ChosenDataSets(stream, options);
    std::string text;
    for (int q = 0; q < stream.DataSetCount(); ++q) {
        if (!chosen[static_cast<size_t>(q)])
            continue;
        const TText& keywords = *stream.DataSets()[q]->Text();
        if (options.json)
            AppendKeywordJson(text, shown, q + 1, keywords);
        else
            AppendKeywordLines(text, shown, q + 1, keywords);
    }
    WriteStandardOutput(text);
    stream.ThrowIfCutShort();
}

} // namespace vembra::cli
