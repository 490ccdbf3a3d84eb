// The report each input of a run writes, with the names that would clash settled: the
// command line's inputs and the windows' batch are named by the same rule.
#pragma once

#include "report/table/TableOptions.h"

#include <string>
#include <vector>

namespace vembra {

/// One file a run names a report for.
struct ReportInput {
    std::string path;   ///< the file the reader opens
    std::string shown;  ///< its name in messages and listings
    std::string name;   ///< the file name its report is named after
    std::string mirror; ///< the sub-folders of the output folder its report goes into ("" or "a/b")
};

/// What becomes of one input.
enum class InputFate {
    Convert,  ///< writes its report
    SameFile, ///< another name of a file an earlier input names, writing the same report: left out
    Refused,  ///< its report's name is taken by an earlier input even under its whole file name
};

/// The reports of a run's inputs.
struct ReportPlan {
    std::vector<std::string> reports; ///< per input: the report (its name for tables too)
    std::vector<InputFate> fates;     ///< per input
    std::vector<std::string> notes;   ///< what standard error is told before the run, in input order
};

/// Names every input's report in outputFolder, below the input's mirror folders: NAME.txt
/// (the extension replaced). Files that would write the same report each write it under
/// the whole file name plus ".txt" instead ("A01.fcs.txt", "A01.lmd.txt"), with a note.
/// Names of one file that would write the same report give one report and a note.
/// For tables (format Csv or Tsv), whose names are NAME.csv or NAME-N.csv as the number
/// of data sets, known only once a file is read, decides, NAME and NAME-N clash as well.
/// Whole file names are settled again against every other name until none clashes, so that
/// every name the run may write is decided here; an input whose report (or table) is still
/// taken after that is refused, with a note naming the other input.
ReportPlan PlanReports(const std::vector<ReportInput>& inputs, const std::string& outputFolder,
                       TableFormat format = TableFormat::Report);

/// The folder the reports of input go into: outputFolder, then the input's mirror folders.
std::string ReportFolder(const std::string& outputFolder, const ReportInput& input);

} // namespace vembra
