// An RFC 4180 reader for the tests: records of fields, quoted fields unquoted.
#include "support/CsvReader.h"

#include <stdexcept>

namespace vembra::test {

namespace {

/// Reads a quoted field starting after its opening quote; returns the index after the closing one.
std::size_t QuotedField(const std::string& text, std::size_t i, std::string& field)
{
    for (;; ++i) {
        if (i >= text.size())
            throw std::runtime_error("unterminated quote");
        if (text[i] != '"') {
            field += text[i];
            continue;
        }
        // Two quotes in a row stand for one. Both are skipped, the second here and the first by
        // the loop's own step, so a""b gives a"b.
        if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
        }
        return i + 1;
    }
}

} // namespace

std::vector<std::vector<std::string>> ReadCsv(const std::string& text, char separator, bool quoting)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool fieldStarted = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (quoting && c == '"' && !fieldStarted) {
            i = QuotedField(text, i + 1, field);
            // Set even when the quotes held nothing, so a last field written as "" still counts as
            // a field at the end of the text.
            fieldStarted = true;
            if (i < text.size() && text[i] != separator && text[i] != '\n' && text[i] != '\r')
                throw std::runtime_error("text after a closing quote");
            continue;
        }
        // A CR ends a record only with an LF right behind it; alone it stays in the field as data.
        if (c == separator || c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            record.push_back(field);
            field.clear();
            fieldStarted = false;
            i += c == '\r' ? 2 : 1;
            if (c != separator) {
                records.push_back(record);
                record.clear();
            }
            continue;
        }
        if (quoting && c == '"')
            throw std::runtime_error("quote inside an unquoted field");
        field += c;
        fieldStarted = true;
        ++i;
    }
    // Keeps a last record that has no line break. After a final LF both conditions are false, so
    // no empty record is added; "a," still gives two fields, the second empty.
    if (fieldStarted || !record.empty()) {
        record.push_back(field);
        records.push_back(record);
    }
    return records;
}

} // namespace vembra::test
