// What a conversion writes: the report, or tables of channel or scale values.
#pragma once

#include <string>

namespace vembra {

/// The kind of output file.
enum class TableFormat { Report, Csv, Tsv };

/// How tables are written; the report ignores everything but the format.
struct TableOptions {
    TableFormat format = TableFormat::Report;
    bool labels = false;      ///< column names from $PnS where a parameter has one
    bool scaleValues = false; ///< list-mode values converted to scale values
    bool compensate = false;  ///< scale values compensated with the spillover matrix
};

/// The field separator of a table: a tab for TSV; for CSV ";" when the decimal separator
/// is "," (as spreadsheets in such locales expect), else ",".
inline char FieldSeparatorOf(TableFormat format, char decimalSeparator)
{
    if (format == TableFormat::Tsv)
        return '\t';
    return decimalSeparator == ',' ? ';' : ',';
}

/// ".csv" or ".tsv".
inline std::string TableExtension(TableFormat format)
{
    return format == TableFormat::Tsv ? ".tsv" : ".csv";
}

} // namespace vembra
