// Tables of the real samples: channel values that read back exactly, scale and compensated values against a long double
// reference.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "report/table/DataSetTable.h"
#include "support/CsvReader.h"
#include "support/ReferenceValues.h"
#include "support/SampleReports.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace vembra {
namespace {

using Rows = std::vector<std::vector<std::string>>;

const char* const SpilloverKeywords[] = {"$SPILLOVER", "SPILL", "$SPILL"};

/// A CSV table of scale values as written, and the truncation error that ended it, if any.
struct WrittenTable {
    Rows rows;
    std::string error;
};

WrittenTable Table(TDataSet& dataSet, bool scaleValues, bool compensate)
{
    TableOptions options;
    options.format = TableFormat::Csv;
    options.scaleValues = scaleValues;
    options.compensate = compensate;
    StringOutput out;
    NullGauge gauge;
    WrittenTable table;
    try {
        WriteDataSetTable(out, dataSet, PlanTable(dataSet, options), options, '.', gauge);
    } catch (const TruncatedDataError& e) {
        table.error = e.what();
    }
    table.rows = test::ReadCsv(out.Text(), ',');
    return table;
}

WrittenTable ScaleTable(TDataSet& dataSet, bool compensate)
{
    return Table(dataSet, true, compensate);
}
WrittenTable ChannelTable(TDataSet& dataSet)
{
    return Table(dataSet, false, false);
}

/// The channel values of the first events events, decoded one by one in storage order.
std::vector<double> ChannelValues(TDataSet& dataSet, int64_t events)
{
    dataSet.SeekData();
    std::vector<double> values;
    for (int64_t e = 0; e < events; ++e)
        for (int k = 0; k < dataSet.ParCount(); ++k)
            values.push_back(dataSet.ReadValue(k));
    return values;
}

/// Whether parameter k's table values are float32s as stored: a float32 parameter whose
/// scale is the value itself (and that no compensation takes). They are written as the
/// shortest text of the float32 and must read back to it exactly.
bool StoredFloat32(const TDataSet& dataSet, const test::ReferenceScale& scale, std::size_t k)
{
    return dataSet.Layout(static_cast<int>(k)).kind == ValueKind::Float32 && !scale.logarithmic &&
           scale.multiplier == 1 && scale.divisor == 1;
}

/// How a field must read back: within a bound of a reference worked out in long double, or
/// exactly as the double or the float32 that was decoded.
enum class ReadBack { WithinBound, AsDouble, AsFloat32 };

/// Counts the fields that do not read back as they must and tells the first of them, so that
/// a wrong column gives one message, not thousands.
class Comparison {
public:
    void Expect(const std::string& field, long double reference, long double bound, int64_t event, int column,
                ReadBack rule = ReadBack::WithinBound)
    {
        const char* text = field.c_str();
        const bool good = rule == ReadBack::AsFloat32  ? std::strtof(text, nullptr) == static_cast<float>(reference)
                          : rule == ReadBack::AsDouble ? std::strtod(text, nullptr) == static_cast<double>(reference)
                                                       : std::fabs(std::strtold(text, nullptr) - reference) <= bound;
        if (good)
            return;
        if (m_mismatches++ == 0)
            ADD_FAILURE() << "event " << event << ", column " << column << ": \"" << field << "\", reference "
                          << static_cast<double>(reference);
    }
    ~Comparison() { EXPECT_EQ(m_mismatches, 0) << "fields off their reference"; }

private:
    int64_t m_mismatches = 0;
};

/// Checks the table's size: a header and a row of every parameter per event, all the
/// events unless the file ends early.
int64_t CheckedEvents(const WrittenTable& table, const TDataSet& dataSet)
{
    EXPECT_FALSE(table.rows.empty());
    const int64_t events = table.rows.empty() ? 0 : static_cast<int64_t>(table.rows.size()) - 1;
    if (table.error.empty())
        EXPECT_EQ(events, dataSet.TotalEvents());
    else
        EXPECT_LT(events, dataSet.TotalEvents()) << table.error;
    for (const auto& row : table.rows)
        EXPECT_EQ(static_cast<int>(row.size()), dataSet.ParCount());
    return events;
}

constexpr long double ScaleTolerance = 1e-13L; // 15 significant digits written, then read back

TEST(SampleTables, ScaleValuesOfEveryListModeDataSetMatchTheReference)
{
    const std::filesystem::path dir = test::SamplesDir();
    if (dir.empty())
        GTEST_SKIP() << "no sample folder";
    for (const std::string& file : test::ManifestFiles(dir)) {
        test::RecordingSink sink;
        TFCStream stream((dir / file).string(), sink);
        ASSERT_FALSE(stream.Failed()) << file;
        for (int q = 0; q < stream.DataSetCount(); ++q) {
            SCOPED_TRACE(file + ", data set " + std::to_string(q + 1));
            TDataSet& dataSet = *stream.DataSets()[static_cast<std::size_t>(q)];
            if (dataSet.Text()->Mode() != 'L')
                continue;
            const WrittenTable table = ScaleTable(dataSet, false);
            const int64_t events = CheckedEvents(table, dataSet);
            const std::vector<double> channels = ChannelValues(dataSet, events);
            const std::vector<test::ReferenceScale> scales = test::ReferenceScales(*dataSet.Text());
            const std::size_t parCount = scales.size();
            Comparison comparison;
            for (int64_t e = 0; e < events; ++e)
                for (std::size_t k = 0; k < parCount && k < table.rows[e + 1].size(); ++k) {
                    const long double reference = scales[k].Of(channels[e * parCount + k]);
                    comparison.Expect(
                        table.rows[e + 1][k], reference, ScaleTolerance * std::fabs(reference), e, static_cast<int>(k),
                        StoredFloat32(dataSet, scales[k], k) ? ReadBack::AsFloat32 : ReadBack::WithinBound);
                }
        }
    }
}

TEST(SampleTables, EveryChannelValueReadsBackAsTheValueStored)
{
    const std::filesystem::path dir = test::SamplesDir();
    if (dir.empty())
        GTEST_SKIP() << "no sample folder";
    for (const std::string& file : test::ManifestFiles(dir)) {
        test::RecordingSink sink;
        TFCStream stream((dir / file).string(), sink);
        for (int q = 0; q < stream.DataSetCount(); ++q) {
            SCOPED_TRACE(file + ", data set " + std::to_string(q + 1));
            TDataSet& dataSet = *stream.DataSets()[static_cast<std::size_t>(q)];
            if (dataSet.Text()->Mode() != 'L')
                continue;
            const WrittenTable table = ChannelTable(dataSet);
            const int64_t events = CheckedEvents(table, dataSet);
            const std::vector<double> channels = ChannelValues(dataSet, events);
            const auto parCount = static_cast<std::size_t>(dataSet.ParCount());
            Comparison comparison;
            for (int64_t e = 0; e < events; ++e)
                for (std::size_t k = 0; k < parCount && k < table.rows[e + 1].size(); ++k) {
                    const bool float32 = dataSet.Layout(static_cast<int>(k)).kind == ValueKind::Float32;
                    comparison.Expect(table.rows[e + 1][k], channels[e * parCount + k], 0, e, static_cast<int>(k),
                                      float32 ? ReadBack::AsFloat32 : ReadBack::AsDouble);
                }
        }
    }
}

/// A real sample's data set that carries a spillover matrix, and what compensating it gives.
struct SpilloverCase {
    const char* file;
    int dataSet;         ///< counted from 1
    const char* keyword; ///< the keyword the matrix is read from
    int size;            ///< parameters compensated; 0 when it is refused
    const char* refusal; ///< the words of the refusal, after the keyword
};

const SpilloverCase SpilloverCases[] = {
    {"FlowIO__B01_AccuriC6Plus.fcs", 1, "$SPILLOVER", 8, nullptr},
    {"FlowIO__G11_AttuneNxT.fcs", 1, "$SPILLOVER", 5, nullptr},
    // The names were blanked out in the published copy: one no longer names a parameter.
    {"FlowIO__data_start_offset_discrepancy.fcs", 1, "SPILL", 0,
     "names 'xxxxxxxxxxxxxxxxxxxxxxxxxxxx', which is no parameter of data set 1"},
    {"FlowIO__variable_int_example.fcs", 1, "SPILL", 0,
     "names 'xxxxxxxxxxxxxxxxxxxxxxxxxxxx', which is no parameter of data set 1"},
    {"FlowKit__index_sorted_example.fcs", 1, "SPILL", 6, nullptr},
    {"cytoflow__Accuri_C6.fcs", 1, "$SPILLOVER", 8, nullptr}, // parameter numbers for names
    // A matrix of the instrument's 24 detectors in a file of 4 parameters.
    {"cytoflow__BD_Influx_Sample_1.fcs", 1, "SPILL", 0, "names 'FSC PAR', which is no parameter of data set 1"},
    {"cytoflow__Beckman_Gallios.LMD", 2, "$SPILLOVER", 2, nullptr}, // parameter numbers
    {"cytoflow__Cytek_Aurora_NL-2000.fcs", 1, "$SPILLOVER", 22, nullptr},
    {"cytoflow__Stratedigm_S1400.fcs", 1, "SPILL", 32, nullptr},
    {"fcsparser__Fortessa_FCS3.0.fcs", 1, "SPILL", 4, nullptr},
    // Names without their matrix.
    {"fcsparser__MACSQuant_FCS3.1_suppl_text.fcs", 1, "$SPILLOVER", 0, "is malformed"},
    {"fcsparser__fake_large_header_zero.fcs", 1, "SPILL", 4, nullptr},
    {"npmfcs__AriaFile1_truncated.fcs", 1, "SPILL", 8, nullptr},
};

constexpr long double CompensationTolerance = 1e-12L; // of the sum of the terms' magnitudes

/// The header row: the compensated parameters' names with "Comp-", the others' as they are.
void ExpectCompensatedNames(const Rows& rows, const TText& text, const test::ReferenceSpillover& spillover)
{
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> expected;
    for (int p = 1; p <= static_cast<int>(text.Pars().size()); ++p)
        expected.push_back(test::ParameterKeyword(text, p, "N"));
    for (const int k : spillover.parameters)
        expected[static_cast<std::size_t>(k)] = "Comp-" + expected[static_cast<std::size_t>(k)];
    EXPECT_EQ(rows[0], expected);
}

/// Compares every field of the compensated table with the reference: scale values, then
/// x · S⁻¹ over the matrix's parameters.
void ExpectCompensatedValues(const WrittenTable& table, TDataSet& dataSet, const test::ReferenceSpillover& spillover)
{
    const int64_t events = CheckedEvents(table, dataSet);
    const std::vector<double> channels = ChannelValues(dataSet, events);
    const std::vector<test::ReferenceScale> scales = test::ReferenceScales(*dataSet.Text());
    const std::size_t parCount = scales.size(), n = spillover.parameters.size();
    std::vector<long double> event(parCount), bound(parCount);
    Comparison comparison;
    for (int64_t e = 0; e < events; ++e) {
        for (std::size_t k = 0; k < parCount; ++k) {
            event[k] = scales[k].Of(channels[e * parCount + k]);
            bound[k] = ScaleTolerance * std::fabs(event[k]);
        }
        std::vector<long double> scaled = event;
        for (std::size_t j = 0; j < n; ++j) {
            long double sum = 0, magnitude = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const long double term = scaled[spillover.parameters[i]] * spillover.inverse[i * n + j];
                sum += term;
                magnitude += std::fabs(term);
            }
            event[spillover.parameters[j]] = sum;
            bound[spillover.parameters[j]] = CompensationTolerance * magnitude;
        }
        for (std::size_t k = 0; k < parCount && k < table.rows[e + 1].size(); ++k) {
            const bool compensated = std::find(spillover.parameters.begin(), spillover.parameters.end(),
                                               static_cast<int>(k)) != spillover.parameters.end();
            comparison.Expect(table.rows[e + 1][k], event[k], bound[k], e, static_cast<int>(k),
                              !compensated && StoredFloat32(dataSet, scales[k], k) ? ReadBack::AsFloat32
                                                                                   : ReadBack::WithinBound);
        }
    }
}

TEST(SampleTables, CompensatedValuesMatchTheReferenceInverse)
{
    const std::filesystem::path dir = test::SamplesDir();
    if (dir.empty())
        GTEST_SKIP() << "no sample folder";
    for (const SpilloverCase& c : SpilloverCases) {
        SCOPED_TRACE(c.file);
        test::RecordingSink sink;
        TFCStream stream((dir / c.file).string(), sink);
        ASSERT_GE(stream.DataSetCount(), c.dataSet);
        TDataSet& dataSet = *stream.DataSets()[static_cast<std::size_t>(c.dataSet - 1)];
        const auto spillover = test::ReadReferenceSpillover(*dataSet.Text(), c.keyword);
        if (c.refusal) {
            EXPECT_FALSE(spillover) << "the reference compensates it";
            try {
                ScaleTable(dataSet, true);
                ADD_FAILURE() << "no error";
            } catch (const TableError& e) {
                const std::string words = std::string(c.keyword) + " " + c.refusal;
                EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
            }
            continue;
        }
        ASSERT_TRUE(spillover) << "the reference refuses it";
        ASSERT_EQ(spillover->parameters.size(), static_cast<std::size_t>(c.size));
        const WrittenTable table = ScaleTable(dataSet, true);
        ExpectCompensatedNames(table.rows, *dataSet.Text(), *spillover);
        ExpectCompensatedValues(table, dataSet, *spillover);
    }
}

TEST(SampleTables, EverySampleWithASpilloverMatrixIsAmongTheCases)
{
    const std::filesystem::path dir = test::SamplesDir();
    if (dir.empty())
        GTEST_SKIP() << "no sample folder";
    std::set<std::pair<std::string, int>> found, listed;
    for (const SpilloverCase& c : SpilloverCases)
        listed.insert({c.file, c.dataSet});
    for (const std::string& file : test::ManifestFiles(dir)) {
        test::RecordingSink sink;
        TFCStream stream((dir / file).string(), sink);
        for (int q = 0; q < stream.DataSetCount(); ++q)
            for (const char* keyword : SpilloverKeywords)
                if (!stream.DataSets()[static_cast<std::size_t>(q)]->Text()->GetValue(keyword).empty())
                    found.insert({file, q + 1});
    }
    EXPECT_EQ(found, listed);
}

} // namespace
} // namespace vembra
