// Tables of list-mode, histogram and correlation data sets, read back with an RFC 4180 reader.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/output/NumberText.h"
#include "report/output/WorkPool.h"
#include "report/table/ColumnNames.h"
#include "report/table/DataSetTable.h"
#include "report/table/FileTables.h"
#include "report/text/DataSetReport.h"
#include "support/CsvReader.h"
#include "support/OpenedFile.h"
#include "support/RawFcs.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <cmath>

namespace vembra {
namespace {

using fcswrite::Parameter;
using Rows = std::vector<std::vector<std::string>>;

/// Whether a table's field reads back exactly as value, the decimal separator read as a
/// point: as the float32 it is where float32, else as the double.
bool ReadsBackAs(std::string field, double value, bool float32, char decimal)
{
    // The C library's parsing expects a point in the default locale, so "0,5" becomes "0.5" first.
    // The field is taken by value, which leaves the caller's row as it was.
    std::replace(field.begin(), field.end(), decimal, '.');
    char* end = nullptr;
    // The comparison is exact, so the width matters: "1e-07" parsed as a double differs from the
    // float32 nearest to 1e-7, and a float32 column has to be parsed and compared as float.
    const bool same = float32 ? std::strtof(field.c_str(), &end) == static_cast<float>(value)
                              : std::strtod(field.c_str(), &end) == value;
    // An empty field parses as 0 without moving end, and would otherwise pass for a stored 0. Text
    // left over after the number, as in "12abc", fails too.
    return same && end != field.c_str() && *end == '\0';
}

// Opens bytes as a file and writes its first data set as a table into memory. TableText keeps the
// exact characters, for tests of quoting and line ends; TableRows parses them into fields.
class Table : public test::OpenedFile {
protected:
    /// The table of the first data set of bytes under options, as text.
    std::string TableText(const std::string& bytes, const TableOptions& options, char decimal = '.',
                          WorkPool* pool = nullptr)
    {
        TFCStream& stream = Open(bytes);
        TDataSet& dataSet = *stream.DataSets()[0];
        StringOutput out;
        NullGauge gauge;
        // The plan and the writing get the same options, since the plan settles what the writer
        // puts out. A null pool leaves the work to the calling thread.
        WriteDataSetTable(out, dataSet, PlanTable(dataSet, options), options, decimal, gauge, pool);
        return out.Text();
    }
    Rows TableRows(const std::string& bytes, const TableOptions& options, char decimal = '.')
    {
        // The separator depends on the decimal character as well as the format: CSV with a decimal
        // comma is split at semicolons. For TSV the reader is told not to interpret quotes,
        // because there a quote is an ordinary character.
        return test::ReadCsv(TableText(bytes, options, decimal), FieldSeparatorOf(options.format, decimal),
                             options.format != TableFormat::Tsv);
    }
};

// Sets the format alone; scaling, compensation and labels keep their defaults unless a test
// switches them on.
TableOptions Csv()
{
    TableOptions options;
    options.format = TableFormat::Csv;
    return options;
}

TEST_F(Table, ListModeRowsHoldEveryDecodedValueAsTheShortestTextThatReadsBack)
{
    struct Case {
        const char* dataType;
        TableFormat format;
        char decimal;
        char field;
    };
    // The expected separator is written out by hand for each case. A decimal comma moves CSV to
    // ';', as "0,5" would otherwise split into two fields, while TSV keeps its tab under either
    // decimal character.
    const Case cases[] = {{"I", TableFormat::Csv, '.', ','},
                          {"F", TableFormat::Csv, ',', ';'},
                          {"D", TableFormat::Tsv, ',', '\t'},
                          {"A", TableFormat::Tsv, '.', '\t'},
                          {"D", TableFormat::Csv, '.', ','}};
    // 65535 is the largest 16-bit integer, 0.5 and -2.25 are exact in binary, and 1e-7 is exact in
    // neither float width, so it shows whether the shortest text is chosen for the right width.
    const std::vector<std::vector<double>> events = {{1, 1023, 0.5}, {7, 0, -2.25}, {65535, 12, 1e-7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataType) + " " + c.field + c.decimal);
        // Types "I" and "A" hold whole numbers here, so their third column is replaced by 3 below.
        // The fractions are left to "F" and "D".
        const bool integers = std::string(c.dataType) == "I" || std::string(c.dataType) == "A";
        const int bits = std::string(c.dataType) == "D" ? 64 : std::string(c.dataType) == "F" ? 32 : integers ? 16 : 16;
        std::vector<Parameter> pars = {{"FSC-A", bits, "65536"}, {"SSC-A", bits, "1024"}, {"FL1", bits, "1024"}};
        std::vector<std::vector<double>> stored = events;
        // What is expected must equal what the file can hold: for "F" the value is narrowed to
        // float before it is written, so that the later comparison is with the stored number and
        // not the double it came from.
        for (auto& event : stored)
            event[2] = integers ? 3 : (std::string(c.dataType) == "F" ? static_cast<float>(event[2]) : event[2]);
        // In ASCII data $PnB counts characters and not bits. Six are enough for the longest value,
        // "65535".
        if (std::string(c.dataType) == "A")
            for (Parameter& p : pars)
                p.bits = 6;
        TableOptions options;
        options.format = c.format;
        const std::string text = TableText(
            fcswrite::BuildFile({fcswrite::ListModeDataSet(c.dataType, "1,2,3,4", pars, stored)}), options, c.decimal);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        // The rows are split at the separator named in the case rather than the one
        // FieldSeparatorOf returns, so a wrong choice in the writer can't be hidden by the same
        // choice in the reader.
        const Rows rows = test::ReadCsv(text, c.field, c.format != TableFormat::Tsv);
        // One header row comes before the events, so event e is row e + 1. The assertion stops the
        // test here because the indexing below relies on that count.
        ASSERT_EQ(rows.size(), stored.size() + 1);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"FSC-A", "SSC-A", "FL1"}));
        const bool float32 = std::string(c.dataType) == "F";
        for (std::size_t e = 0; e < stored.size(); ++e)
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_TRUE(ReadsBackAs(rows[e + 1].at(k), stored[e][k], float32, c.decimal))
                    << e << " " << k << ": " << rows[e + 1].at(k);
        // Whole numbers as integers, the float32 0.1·10⁻⁶ as its own shortest text.
        EXPECT_EQ(rows[3].at(0), "65535");
        // The integer types stored 3 in this place, so just the floating-point cases have the
        // small value to look at.
        if (!integers) {
            EXPECT_EQ(rows[3].at(2), "1e-07");
        }
    }
}

TEST_F(Table, NamesAreQuotedUtf8AndUnique)
{
    struct Case {
        TableFormat format;
        char decimal;
        std::vector<std::string> written;  // $PnN as stored
        std::vector<std::string> expected; // the header read back
    };
    // TSV has no quoting, so a tab or line break in a name turns into a space. In the duplicate
    // case the second "X" can't become "X (2)", which the third parameter already bears, and gets
    // "X (3)". The lone byte B5 is not valid UTF-8 and is converted from Latin-1 to C2 B5, whereas
    // C3 A9 is valid already and stays as it is.
    const Case cases[] = {
        {TableFormat::Csv, '.', {"a,b", "say \"hi\"", "two\nlines"}, {"a,b", "say \"hi\"", "two\nlines"}},
        {TableFormat::Csv, ',', {"a;b", "a,b", "cr\rhere"}, {"a;b", "a,b", "cr\rhere"}},
        {TableFormat::Tsv, '.', {"a\tb", "say \"hi\"", "two\nlines"}, {"a b", "say \"hi\"", "two lines"}},
        {TableFormat::Csv, '.', {"X", "X", "X (2)"}, {"X", "X (3)", "X (2)"}},
        {TableFormat::Csv, '.', {"CD4 \xB5m", "\xC3\xA9t\xC3\xA9", "Y"}, {"CD4 \xC2\xB5m", "\xC3\xA9t\xC3\xA9", "Y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected[0]);
        std::vector<Parameter> pars;
        for (const std::string& name : c.written)
            pars.push_back({name});
        TableOptions options;
        options.format = c.format;
        const Rows rows = TableRows(fcswrite::BuildFile({fcswrite::ListModeDataSet("I", "1,2", pars, {{1, 2, 3}})}),
                                    options, c.decimal);
        // Two rows also prove that a line break inside a name was not taken for the end of the
        // header.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], c.expected);
        EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "2", "3"}));
    }
}

TEST_F(Table, CsvQuotesExactlyTheFieldsHoldingItsSeparatorAQuoteOrALineBreak)
{
    struct Case {
        TableFormat format;
        char decimal;
        const char* name;
        const char* headerLine;
    };
    // The same name appears under different separators: "a;b" is quoted where ';' separates and
    // left bare where ',' does. A quote inside a quoted field is doubled, so q" becomes "q""". TSV
    // writes both quotes and foreign separators unchanged.
    const Case cases[] = {
        {TableFormat::Csv, '.', "a,b", "\"a,b\",N\n"},     {TableFormat::Csv, '.', "a;b", "a;b,N\n"},
        {TableFormat::Csv, ',', "a;b", "\"a;b\";N\n"},     {TableFormat::Csv, ',', "a,b", "a,b;N\n"},
        {TableFormat::Csv, '.', "cr\rx", "\"cr\rx\",N\n"}, {TableFormat::Csv, '.', "q\"", "\"q\"\"\",N\n"},
        {TableFormat::Tsv, '.', "q\"", "q\"\tN\n"},        {TableFormat::Tsv, ',', "a,b;c", "a,b;c\tN\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableOptions options;
        options.format = c.format;
        const std::string text =
            TableText(fcswrite::BuildFile({fcswrite::ListModeDataSet("I", "1,2", {{c.name}, {"N"}}, {{1, 2}})}),
                      options, c.decimal);
        // The header is cut at the first '\n', so no case may hold one in its name; a carriage
        // return stands for the line breaks. If the text had no '\n', npos + 1 would wrap to 0 and
        // the empty result would fail the comparison.
        EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.headerLine);
    }
}

TEST_F(Table, LabelsComeFromPnSWhereAParameterHasOne)
{
    fcswrite::DataSetPlan plan = fcswrite::ListModeDataSet("I", "1,2", {{"FL1-A"}, {"FL2-A"}}, {{4, 5}});
    // The first parameter alone is given a label, so the second shows the fallback to its $PnN.
    plan.keywords.push_back({"$P1S", "CD3"});
    TableOptions options = Csv();
    options.labels = true;
    EXPECT_EQ(TableRows(fcswrite::BuildFile({plan}), options)[0], (std::vector<std::string>{"CD3", "FL2-A"}));
}

TEST_F(Table, ManyEventsFormattedByThePoolGiveTheSameBytes)
{
    std::vector<std::vector<double>> events;
    // The remainders keep each value within 0 to 1023, inside the range of 1024. The two columns
    // run at different speeds, so swapped or misplaced blocks would change the text.
    for (int e = 0; e < 60000; ++e)
        events.push_back({static_cast<double>(e % 1024), static_cast<double>((e * 7) % 1024)});
    const std::string bytes =
        fcswrite::BuildFile({fcswrite::ListModeDataSet("I", "1,2", {{"A", 16, "1024", "2,1"}, {"B"}}, events)});
    TableOptions options = Csv();
    // Column A is logarithmic, so scaling gives numbers of varying length. Blocks formatted on
    // different threads then differ in size, and the pool has to join them in event order to
    // match.
    options.scaleValues = true;
    // The text made without a pool is the reference; the pooled run is compared with it byte for
    // byte.
    const std::string alone = TableText(bytes, options);
    WorkPool pool(4);
    EXPECT_EQ(TableText(bytes, options, '.', &pool), alone);
    const Rows rows = test::ReadCsv(alone, ',');
    ASSERT_EQ(rows.size(), events.size() + 1);
    // Row 60000 is the last event, because row 0 is the header. Event 59999 holds 59999 % 1024 =
    // 607, which scales to 10^(2 · 607 / 1024), about 15.3.
    EXPECT_TRUE(ReadsBackAs(rows[60000][0], std::pow(10.0, 2.0 * events[59999][0] / 1024.0) * 1.0, false, '.'))
        << rows[60000][0];
}

TEST_F(Table, HistogramsHaveAChannelColumnAndOneCountColumnPerParameter)
{
    // Five 16-bit counts, low byte first, so 05 00 is 5: three for A, then two for B. The length
    // is given because the zero bytes would otherwise end the string at its first character pair.
    const std::string data("\x05\x00\x06\x00\x07\x00\x01\x00\x02\x00", 10);
    const Rows rows = TableRows(
        test::RawDataSet("/$DATATYPE/I/$MODE/U/$PAR/2/$TOT/0/$P1N/A/$P1B/16/$P1R/3/$P2N/B/$P2B/16/$P2R/2/", data),
        Csv());
    // B has two channels and A three, so the last row leaves B's field empty. A 0 there would
    // claim a count that was not stored.
    const Rows expected = {{"channel", "A", "B"}, {"0", "5", "1"}, {"1", "6", "2"}, {"2", "7", ""}};
    EXPECT_EQ(rows, expected);
}

TEST_F(Table, CorrelationRowsAreTheFirstParametersChannels)
{
    // Stored: 2 rows (channels of B) of 3 values (channels of A).
    const std::string data("\x01\x02\x03\x04\x05\x06", 6);
    // A's channel runs fastest in the stored matrix, so the count for channels a and b is value b
    // · 3 + a. The fourth byte, 4, is a = 0 and b = 1, and belongs in row "0" under "B 1".
    const Rows rows = TableRows(
        test::RawDataSet("/$DATATYPE/I/$MODE/C/$PAR/2/$TOT/0/$P1N/A/$P1B/8/$P1R/3/$P2N/B/$P2B/8/$P2R/2/", data), Csv());
    const Rows expected = {{"A", "B 0", "B 1"}, {"0", "1", "4"}, {"1", "2", "5"}, {"2", "3", "6"}};
    EXPECT_EQ(rows, expected);
}

/// The stored bytes of values in dataType ("I" 16-bit, "F", "D"), least significant byte first.
std::string StoredValues(const std::string& dataType, const std::vector<double>& values)
{
    // The widths written here have to agree with the $PnB of the keywords they are paired with: 2
    // bytes for "I", 4 for "F" and 8 for any other type.
    std::string data;
    for (const double v : values) {
        if (dataType == "I")
            fcswrite::AppendInteger(data, static_cast<uint64_t>(v), 2, false);
        else if (dataType == "F")
            fcswrite::AppendFloat(data, static_cast<float>(v), false);
        else
            fcswrite::AppendDouble(data, v, false);
    }
    return data;
}

TEST_F(Table, HistogramAndCorrelationCountsOfEveryDataTypeAndSeparator)
{
    struct Case {
        const char* dataType;
        TableFormat format;
        char decimal;
    };
    const Case cases[] = {{"I", TableFormat::Csv, '.'},
                          {"F", TableFormat::Csv, ','},
                          {"D", TableFormat::Tsv, ','},
                          {"F", TableFormat::Tsv, '.'},
                          {"D", TableFormat::Csv, ','}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataType) + " " + c.decimal);
        const bool integers = std::string(c.dataType) == "I";
        // Kept as text because it goes straight into the TEXT keywords. It must match the widths
        // StoredValues writes, or the counts would be read at the wrong offsets.
        const std::string bits = integers ? "16" : std::string(c.dataType) == "F" ? "32" : "64";
        // Three channels of A, two of B: the histograms' counts, or the matrix's two rows of three.
        const std::vector<double> stored =
            integers ? std::vector<double>{5, 3, 0, 1, 7} : std::vector<double>{5, 2.5, 1e-7, 0.25, 7};
        // The histograms need 3 + 2 counts, but the full matrix needs 3 · 2, hence the sixth
        // value.
        const std::vector<double> matrix = {stored[0], stored[1], stored[2], stored[3], stored[4], 9};
        // Each count as the shortest text of the value stored: 1e-07 whether float32 or double.
        const auto text = [&](double v) {
            // The expected texts are spelled out here, not taken from the program's own number
            // formatting, so an error there can't cancel itself out. Each remaining value is whole
            // and passes through int unchanged.
            std::string shown = v == 1e-7 ? "1e-07" : v == 2.5 ? "2.5" : v == 0.25 ? "0.25" : std::to_string(int(v));
            std::replace(shown.begin(), shown.end(), '.', c.decimal);
            return shown;
        };
        // Both modes share the same parameters and differ in the $MODE letter alone: 'U' for
        // separate histograms, 'C' for the matrix.
        const auto keywords = [&](char mode) {
            return "/$DATATYPE/" + std::string(c.dataType) + "/$BYTEORD/1,2,3,4/$MODE/" + mode +
                   "/$PAR/2/$TOT/0/$P1N/A/$P1B/" + bits + "/$P1R/3/$P2N/B/$P2B/" + bits + "/$P2R/2/";
        };
        TableOptions options;
        options.format = c.format;
        const Rows histograms =
            TableRows(test::RawDataSet(keywords('U'), StoredValues(c.dataType, stored)), options, c.decimal);
        const Rows expectedHistograms = {{"channel", "A", "B"},
                                         {"0", text(stored[0]), text(stored[3])},
                                         {"1", text(stored[1]), text(stored[4])},
                                         {"2", text(stored[2]), ""}};
        EXPECT_EQ(histograms, expectedHistograms);
        const Rows correlation =
            TableRows(test::RawDataSet(keywords('C'), StoredValues(c.dataType, matrix)), options, c.decimal);
        Rows expectedCorrelation = {{"A", "B 0", "B 1"}};
        // Each row pairs the counts of one channel of A from the two stored rows: channel 1 takes
        // matrix[1] and matrix[4].
        for (int channel = 0; channel < 3; ++channel)
            expectedCorrelation.push_back({std::to_string(channel), text(matrix[channel]), text(matrix[3 + channel])});
        EXPECT_EQ(correlation, expectedCorrelation);
    }
}

TEST_F(Table, TruncatedDataKeepsCompleteRowsAndTheReportsError)
{
    struct Case {
        const char* name;
        std::string text;
        std::string data;
        std::size_t rows;
    };
    // The row counts include the header. Three bytes make one and a half events, so one event row
    // remains. For the histograms they fill A and the first channel of B, so channel 0 is complete
    // and channel 1 is not. In the matrix each table row draws on both stored rows, and the second
    // is cut short, which leaves the header alone.
    const Case cases[] = {
        {"list", "/$DATATYPE/I/$MODE/L/$PAR/2/$TOT/3/$P1N/A/$P1B/8/$P1R/256/$P2N/B/$P2B/8/$P2R/256/", "\x01\x02\x03",
         2},
        {"histogram", "/$DATATYPE/I/$MODE/U/$PAR/2/$TOT/0/$P1N/A/$P1B/8/$P1R/2/$P2N/B/$P2B/8/$P2R/2/", "\x01\x02\x03",
         2},
        {"correlation", "/$DATATYPE/I/$MODE/C/$PAR/2/$TOT/0/$P1N/A/$P1B/8/$P1R/2/$P2N/B/$P2B/8/$P2R/2/", "\x01\x02\x03",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = test::RawDataSet(c.text, c.data);
        std::string reportError, tableError, table;
        // The text report supplies the message the table must repeat. An exception of another type
        // is not caught here and fails the test.
        try {
            StringOutput out;
            NullGauge gauge;
            WriteDataSetReport(out, *Open(bytes).DataSets()[0], gauge, '.');
        } catch (const TruncatedDataError& e) {
            reportError = e.what();
        }
        try {
            TableText(bytes, Csv());
        } catch (const TruncatedDataError& e) {
            tableError = e.what();
        }
        // Without this check, two conversions that both ended without an error would compare equal
        // as empty strings.
        EXPECT_FALSE(reportError.empty());
        EXPECT_EQ(tableError, reportError);
        // TableText loses its output when it throws, so the table is written once more into an
        // output that outlives the exception and can be counted.
        TFCStream& stream = Open(bytes);
        StringOutput out;
        NullGauge gauge;
        EXPECT_THROW(
            WriteDataSetTable(out, *stream.DataSets()[0], PlanTable(*stream.DataSets()[0], Csv()), Csv(), '.', gauge),
            TruncatedDataError);
        EXPECT_EQ(test::ReadCsv(out.Text(), ',').size(), c.rows);
    }
}

TEST(TableFiles, NamesFollowTheDataSetCount)
{
    // The last two arguments are the data set's number and how many there are. A lone data set
    // gets no number; the second of three gets "-2" before the extension, which replaces that of
    // the given path.
    EXPECT_EQ(TablePath("out/a.txt", TableFormat::Csv, 1, 1), "out/a.csv");
    EXPECT_EQ(TablePath("out/a.txt", TableFormat::Tsv, 2, 3), "out/a-2.tsv");
}

} // namespace
} // namespace vembra
