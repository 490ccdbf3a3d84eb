// An RFC 4180 reader for the tests: records of fields, quoted fields unquoted.
#pragma once

#include <string>
#include <vector>

namespace vembra::test {

/// The records of text, fields separated by separator and records by LF (CR LF accepted);
/// a field in quotes may hold the separator, line breaks and doubled quotes. Throws
/// std::runtime_error on a quote inside an unquoted field or an unterminated quote.
/// Without quoting (TSV), a quote is a character like any other.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text, char separator, bool quoting = true);

} // namespace vembra::test
