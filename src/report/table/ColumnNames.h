// Column names of a table and the quoting of its text fields.
#pragma once

#include "report/output/ReportOutput.h"

#include <string>
#include <string_view>
#include <vector>

namespace vembra {

class TText;

/// Each parameter's name for a table: $PnN (or, with labels, $PnS where it is not blank),
/// as UTF-8 (DisplayText).
std::vector<std::string> ParameterNames(const TText& text, bool labels);

/// Makes names unique in order: a name met before gets " (2)", " (3)" and so on.
void MakeUnique(std::vector<std::string>& names);

/// Writes one text field. With quoting (CSV), a field holding fieldSeparator, a quote, CR
/// or LF is put in quotes with its quotes doubled; without (TSV), tabs, CR and LF become
/// spaces, since TSV has no quoting.
void WriteTextField(ReportOutput& out, std::string_view field, char fieldSeparator, bool quoting);

} // namespace vembra
