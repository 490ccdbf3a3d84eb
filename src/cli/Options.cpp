// What the command line asks vembra-ascii to do.
#include "cli/Options.h"

#include "cli/MessageText.h"
#include "cli/StandardOutputWrite.h"
#include "tools/Convert.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace vembra::cli {

namespace {

/// The texts of options that are checked after parsing.
struct OptionTexts {
    // These defaults go through the same checks as typed texts: "all" reaches ParseDataSetList and
    // becomes an empty list, which ChosenDataSets takes as every data set.
    std::string dataSets = "all";
    std::string separator;
    std::string extensions;
    std::string format = "report";
    std::string values = "channel";
    // The CLI::App owns the options pointed to here. They are kept for their count(), which tells
    // an option that was given from one left at its default, something the text alone cannot show.
    const CLI::Option* separatorOption = nullptr;
    const CLI::Option* extensionOption = nullptr;
    const CLI::Option* nameOption = nullptr;
    std::vector<const CLI::Option*> tableOptions; ///< those that only tables take
    /// Pairs of options that cannot go together, checked here rather than by CLI11, whose
    /// help would show "Excludes:" beside each option.
    std::vector<std::pair<const CLI::Option*, const CLI::Option*>> exclusive;
};

constexpr const char* kFooter = R"(Examples:
  vembra-ascii -o reports run1.fcs run2.lmd    reports/run1.txt and reports/run2.txt
  vembra-ascii -r --skip-existing -o OUT IN     every FCS file below IN, its report under
                                                OUT at the same place; a re-run converts
                                                only new, changed and unfinished files
  vembra-ascii --keywords --json IN | jq .      keywords of every data set as JSON Lines

A FILE that is a folder gives the files in it that begin with an FCS signature (or, with
--ext, those of the extensions listed). Inputs that would write the same report write
NAME.ext.txt instead (whole file name plus .txt); in a table run NAME and NAME-N clash too.
A whole name that meets another input's name is settled the same way, so that no two
inputs write one file.

Exit status: 0 when every file converted (or was skipped), 1 when any failed, 2 for a
usage error.
)";

// The three Add functions only register options. CLI11 keeps references to the fields of options
// and texts and fills them during parse(), so both objects must stay in place until then.
void AddInputOptions(CLI::App& app, Options& options, OptionTexts& texts)
{
    app.add_option("FILE", options.files, "FCS data files or folders to convert; - reads standard input")
        ->required()
        ->option_text("...");
    app.add_flag("-r,--recursive", options.recursive, "folders' sub-folders too");
    app.add_flag("-L,--follow-links", options.followLinks, "walk symbolic links to folders (default: left out)");
    // The list is taken as plain text and split later by ParseExtensionList. The option itself is
    // kept so that CheckCombinations can tell whether it was given.
    texts.extensionOption =
        app.add_option("--ext", texts.extensions,
                       "choose folders' files by extension, e.g. fcs,lmd (default: by FCS signature)")
            ->option_text("LIST");
    texts.nameOption =
        app.add_option("--name", options.stdinName, "the file name standard input's report is named after (NAME.txt)")
            ->option_text("NAME");
}

void AddOutputOptions(CLI::App& app, Options& options, OptionTexts& texts)
{
    app.add_option("-o,--output", options.outputFolder, "folder for the reports, created when missing (default: .)")
        ->option_text("DIR");
    app.add_option("-d,--datasets", texts.dataSets,
                   "data sets to write, counted from 1: all (default), or a list like 1,3")
        ->option_text("LIST");
    texts.separatorOption =
        app.add_option("--decimal-separator", texts.separator,
                       "decimal separator of real numbers: . or , (default: the locale's if one of them, else .)")
            ->option_text(".|,");
    // CLI11 checks the range during parsing, so 0 or 4097 ends in a usage error before
    // CheckCombinations runs.
    app.add_option("-j,--jobs", options.jobs,
                   "files converted at once (default: the number of cores; capped by the open-file limit)")
        ->check(CLI::Range(1, 4096))
        ->option_text("N");
    app.add_flag("--stdout", options.toStdout, "write the one FILE's report to standard output");
    // --force has no variable of its own, since it only names the default. It is registered so
    // that its count can clash with --skip-existing. The braces evaluate left to right, which
    // fixes the order of the two in the help.
    texts.exclusive.push_back(
        {app.add_flag("--skip-existing", options.skipExisting,
                      "leave out an input whose report (or every table) is a file newer than it; what a "
                      "conversion of data cut short kept is converted again"),
         app.add_flag("--force")->description("convert every input again, whatever exists (the default)")});
    app.add_option("--format", texts.format,
                   "report (default), or csv or tsv: one table per data set, a header row of channel names")
        ->option_text("report|csv|tsv");
    texts.tableOptions.push_back(
        app.add_flag("--labels", options.table.labels, "tables name their columns by $PnS where a parameter has one"));
    texts.tableOptions.push_back(
        app.add_option("--values", texts.values,
                       "channel (default: the stored values) or scale (integers as $PnE and $PnG give them, "
                       "floats as stored; time values times $TIMESTEP)")
            ->option_text("channel|scale"));
    // Giving this flag also turns on scaleValues, at the end of CheckCombinations.
    texts.tableOptions.push_back(
        app.add_flag("--compensate", options.table.compensate,
                     "compensate the scale values of a table with the data set's spillover matrix ($SPILLOVER)"));
}

void AddListingOptions(CLI::App& app, Options& options, OptionTexts& texts)
{
    app.add_flag("--keywords", options.keywords,
                 "instead of converting, print FILE<TAB>DATA SET<TAB>KEYWORD<TAB>VALUE lines, "
                 "control characters escaped as \\n \\t \\r \\xNN and a backslash as \\\\");
    app.add_flag("--json", options.json,
                 "with --keywords: one JSON object per data set, {\"file\", \"data_set\", \"keywords\"}");
    texts.exclusive.push_back(
        {app.add_flag("-q,--quiet", options.quiet, "no progress display and no summary line"),
         app.add_flag("-v,--verbose", options.verbose, "the summary line even when standard error is no terminal")});
}

/// The value of the option named name whose text is one of the names of choices (a
/// CLI11 transformer would take the values' own texts too, "--format 1" for csv).
template <typename Value>
Value Chosen(const std::string& name, const std::string& text, const std::map<std::string, Value>& choices,
             const char* allowed)
{
    // The match is exact, letter case included: "csv" is found, "CSV" is refused with the allowed
    // names in the message.
    const auto chosen = choices.find(text);
    if (chosen == choices.end())
        throw CLI::ValidationError(name, std::string("expects ") + allowed + ", not \"" + text + "\"");
    return chosen->second;
}

/// The options whose texts name a choice or a file, checked after parsing.
void CheckTexts(Options& options, const OptionTexts& texts)
{
    options.table.format = Chosen<TableFormat>(
        "--format", texts.format,
        {{"report", TableFormat::Report}, {"csv", TableFormat::Csv}, {"tsv", TableFormat::Tsv}}, "report, csv or tsv");
    options.table.scaleValues =
        Chosen<bool>("--values", texts.values, {{"channel", false}, {"scale", true}}, "channel or scale");
    if (options.outputFolder.empty())
        throw CLI::ValidationError("--output", "expects a folder (. for the current one), not an empty name");
    // An absent --name and an empty one both leave stdinName empty; only the count tells them
    // apart.
    if (texts.nameOption->count() > 0 && options.stdinName.empty())
        throw CLI::ValidationError("--name", "expects a file name, not an empty one");
}

/// The options of tables given for a report: a usage error rather than left unused.
void CheckTableOptions(const Options& options, const OptionTexts& texts)
{
    if (options.table.format != TableFormat::Report)
        return;
    // What counts is that the option was given, not its value: "--values channel" is refused for a
    // report although channel is the default.
    for (const CLI::Option* option : texts.tableOptions)
        if (option->count() > 0)
            throw CLI::ValidationError(option->get_name(), "needs --format csv or tsv");
}

/// The usage errors that only the options together show.
void CheckCombinations(Options& options, const OptionTexts& texts)
{
    // This comes first because the checks below read options.table.format, which is set from its
    // text here.
    CheckTexts(options, texts);
    const auto list = ParseDataSetList(texts.dataSets);
    if (!list)
        throw CLI::ValidationError("--datasets",
                                   "expects all or numbers from 1 separated by commas: " + texts.dataSets);
    options.dataSets = *list;
    // Without the option, decimalSeparator keeps its initial value, so that a default can still be
    // chosen elsewhere. Once the comparison has passed, the text is exactly one character, which
    // [0] takes.
    if (texts.separatorOption->count() > 0) {
        if (texts.separator != "." && texts.separator != ",")
            throw CLI::ValidationError("--decimal-separator", "expects . or , not \"" + texts.separator + "\"");
        options.decimalSeparator = texts.separator[0];
    }
    // When --ext is absent, extensions stays empty, and the folder walk reads that as choosing
    // files by their signature.
    if (texts.extensionOption->count() > 0) {
        const auto extensions = ParseExtensionList(texts.extensions);
        if (!extensions)
            throw CLI::ValidationError("--ext", "expects extensions separated by commas: " + texts.extensions);
        options.extensions = *extensions;
    }
    // FILE arguments are counted as typed, so a folder counts as one here however many files it
    // holds.
    if (options.toStdout && options.files.size() != 1)
        throw CLI::ValidationError("--stdout", "takes exactly one FILE");
    // Duplicates are already gone from the list, so "-d 2,2" passes as one data set and "-d 1,2"
    // does not. "all" is an empty list and passes too, since the number of data sets is known only
    // once the file is open.
    if (options.toStdout && options.table.format != TableFormat::Report && options.dataSets.size() > 1)
        throw CLI::ValidationError("--stdout", "writes one table: choose one data set with -d");
    CheckTableOptions(options, texts);
    // Two options of a pair clash as soon as both were given, in whatever order they stand on the
    // command line.
    for (const auto& [one, other] : texts.exclusive)
        if (one->count() > 0 && other->count() > 0)
            throw CLI::ExcludesError(one->get_name(), other->get_name());
    if (options.json && !options.keywords)
        throw CLI::ValidationError("--json", "goes with --keywords");
    const auto stdinCount = std::count(options.files.begin(), options.files.end(), kStandardInput);
    if (stdinCount > 1)
        throw CLI::ValidationError("FILE", "standard input (-) can be read once");
    // A report written to a folder needs a name, and standard input brings none. --stdout and
    // --keywords write no such file, so they do without it.
    if (stdinCount == 1 && !options.toStdout && !options.keywords && texts.nameOption->count() == 0)
        throw CLI::ValidationError("-", "standard input needs --stdout, or --name for its report");
    if (stdinCount == 0 && texts.nameOption->count() > 0)
        throw CLI::ValidationError("--name", "names standard input: give - as a FILE");
    // Compensation works on scale values, so --compensate switches them on by itself, even beside
    // "--values channel", whose false is overruled here.
    options.table.scaleValues = options.table.scaleValues || options.table.compensate;
}

/// Writes the help or version text the parse asked for to standard output, or its usage
/// error to standard error; the exit status: 0, 1 when standard output refuses the text,
/// 2 for a usage error.
int TellParseOutcome(const CLI::App& app, const CLI::ParseError& e)
{
    // CLI11 reports a request for help or the version as a ParseError too, with exit code 0. Any
    // other code is a real usage error, and all of those become status 2 here.
    if (e.get_exit_code() != 0) {
        std::fprintf(stderr, "%s\nRun with --help for more information.\n", ProgramMessage(e.what()).c_str());
        return 2;
    }
    // app.exit() writes into a buffer instead of std::cout, so that WriteStandardOutput sends the
    // text and a refused write can be turned into status 1. The second stream would take error
    // texts, which the branch above has already dealt with.
    std::ostringstream out;
    std::ostringstream unused;
    app.exit(e, out, unused);
    try {
        WriteStandardOutput(out.str());
    } catch (const StandardOutputError& failed) {
        std::fprintf(stderr, "%s\n", ProgramMessage(failed.what()).c_str());
        return 1;
    }
    return 0;
}

} // namespace

// An empty list means every data set and is returned for "all" only; std::nullopt means the text
// is not a valid list. Callers must keep the two apart.
std::optional<std::vector<int>> ParseDataSetList(const std::string& text)
{
    if (text == "all")
        return std::vector<int>{};
    std::vector<int> numbers;
    std::size_t start = 0;
    // With <= the piece after a trailing comma is looked at as well. For "3,1" the pieces start at
    // 0 and 2; the last one has no comma, so min() puts its end at 3, start becomes 4 and the loop
    // ends.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto number = ParseInteger(TrimBlanks(std::string_view(text).substr(start, comma - start)));
        // The upper bound also keeps the cast to int below within range.
        if (!number || *number < 1 || *number > 1000000)
            return std::nullopt;
        numbers.push_back(static_cast<int>(*number));
        start = comma + 1;
    }
    // std::unique drops only equal neighbours, so the numbers must be sorted first: "3,1,3"
    // becomes 1,3,3 and then 1,3.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Brings each extension into the one form HasListedExtension looks for, a dot and upper-case
// letters: "fcs, .lmd" gives ".FCS" and ".LMD". One bad piece makes the whole list std::nullopt.
std::optional<std::vector<std::string>> ParseExtensionList(const std::string& text)
{
    std::vector<std::string> extensions;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view extension = TrimBlanks(std::string_view(text).substr(start, comma - start));
        // Only one leading dot is dropped, so "..fcs" still holds a dot and is refused below, as
        // are "tar.gz" and the empty piece in "fcs,,lmd".
        if (!extension.empty() && extension.front() == '.')
            extension.remove_prefix(1);
        if (extension.empty() || extension.find_first_of("./") != std::string_view::npos)
            return std::nullopt;
        // A repeated extension stays in the list twice, which changes nothing, as the list is only
        // searched for a match.
        extensions.push_back("." + UpperAscii(extension));
        start = comma + 1;
    }
    return extensions;
}

ParseResult ParseCommandLine(int argc, char** argv)
{
    CLI::App app{"Converts FCS data files into ASCII text reports, one report per file."};
    app.name("vembra-ascii");
    app.footer(kFooter);
    // Options start with "-" on every system: on Windows, "/data/x.fcs" names a file too.
    app.allow_windows_style_options(false);
    // Both live in this function, beside app: the parse writes into them, and texts points back at
    // options that app owns.
    Options options;
    OptionTexts texts;
    AddInputOptions(app, options, texts);
    AddOutputOptions(app, options, texts);
    AddListingOptions(app, options, texts);
    app.set_version_flag("--version", std::string("vembra-ascii ") + VEMBRA_VERSION);
    try {
        app.parse(argc, argv);
        // The checks stand inside the try because they throw CLI11's own error types, so a bad
        // combination is told and ends with the same status as a parse error.
        CheckCombinations(options, texts);
    } catch (const CLI::ParseError& e) {
        // No options means that the run ends here with the status given, which is 0 after help or
        // version text.
        return {std::nullopt, TellParseOutcome(app, e)};
    }
    return {options, 0};
}

} // namespace vembra::cli
