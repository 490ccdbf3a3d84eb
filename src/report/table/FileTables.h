// The tables of a whole data file: one file per chosen data set, or one table to an output.
#pragma once

#include "report/output/EventGauge.h"
#include "report/output/ReportOutput.h"
#include "report/table/TableOptions.h"
#include "report/text/FileReport.h"

#include <string>
#include <vector>

namespace vembra {

class TFCStream;
class WorkPool;

/// The table file of data set number (counted from 1) beside the report reportPath
/// ("NAME.txt"): "NAME.csv" for a file of one data set, "NAME-N.csv" for one of several.
std::string TablePath(const std::string& reportPath, TableFormat format, int number, int dataSetCount);

/// Writes the report (options.format Report) or the tables of the chosen data sets beside
/// reportPath, each through a temporary file renamed into place. Every table is planned
/// before any is written, so that a data set that cannot be compensated leaves no table;
/// a data file that changed while it was read leaves no table of the data set being written.
/// A file that ends early keeps the complete rows and rethrows TruncatedDataError.
void WriteOutputFiles(const std::string& reportPath, TFCStream& stream, const std::vector<bool>& chosen,
                      EventGauge& gauge, char decimalSeparator, const TableOptions& options,
                      const DataSetStarted& started = {}, WorkPool* pool = nullptr);

/// Appends the table of the one chosen data set to out; throws VembraError when more
/// than one is chosen.
void WriteOneTable(ReportOutput& out, TFCStream& stream, const std::vector<bool>& chosen, EventGauge& gauge,
                   char decimalSeparator, const TableOptions& options, WorkPool* pool = nullptr);

/// The data sets chosen, counted.
int ChosenCount(const std::vector<bool>& chosen, int dataSetCount);

} // namespace vembra
