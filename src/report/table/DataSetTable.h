// The table of one data set: a header row of column names and one row per event or channel.
#pragma once

#include "report/output/EventGauge.h"
#include "report/output/ReportOutput.h"
#include "report/table/TableOptions.h"
#include "report/table/TableValues.h"

#include <memory>
#include <string>
#include <vector>

namespace vembra {

class TDataSet;
class WorkPool;

/// What writing a data set's table needs, worked out before any file is written.
struct TablePlan {
    std::vector<std::string> columns;          ///< the header row, unique, UTF-8
    std::unique_ptr<ScaleTransform> transform; ///< list mode with scale values only
    std::vector<std::string> notes;            ///< what the user is told of the values
    /// Per parameter, 1 where its values are float32s as stored (a float32 parameter that the
    /// transform leaves alone): they are written as the shortest text of that float32.
    std::vector<char> storedFloat32;
};

/// The plan of dataSet's table under options; throws TableError when it cannot be
/// compensated. Scale values and compensation apply to list mode; histogram counts stay.
TablePlan PlanTable(const TDataSet& dataSet, const TableOptions& options);

/// Appends the table of dataSet, whose plan is plan, to out: lines end with LF, fields are
/// separated by FieldSeparatorOf(options.format, decimalSeparator), names quoted as RFC
/// 4180 wants for CSV. List mode: one row per event. Histograms: a column "channel" and one
/// count column per parameter (empty where a parameter has fewer channels). Correlation:
/// the first parameter's channel and one column per channel of each further parameter.
/// A file that ends early keeps the complete rows and throws TruncatedDataError as the
/// report does. The gauge moves as for the report.
void WriteDataSetTable(ReportOutput& out, TDataSet& dataSet, const TablePlan& plan, const TableOptions& options,
                       char decimalSeparator, EventGauge& gauge, WorkPool* pool = nullptr);

} // namespace vembra
