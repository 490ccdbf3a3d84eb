// Scale values and compensation of list-mode tables against values worked out by hand.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/table/DataSetTable.h"
#include "support/CsvReader.h"
#include "support/OpenedFile.h"
#include "tools/Errors.h"
#include "values/Spillover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace vembra {
namespace {

using fcswrite::Parameter;
using Rows = std::vector<std::vector<std::string>>;

/// The double a table's field reads back as; NaN when it is not a number whole.
double ReadBack(const std::string& field)
{
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    // NaN equals nothing, itself included, so an empty or partly numeric field fails an EXPECT_EQ
    // against any expected value.
    return end != field.c_str() && *end == '\0' ? value : std::nan("");
}

// Writes a planned data set to a file, opens it and returns its CSV table as parsed rows. Scaling
// is on throughout; compensation is the caller's choice.
class TableValues : public test::OpenedFile {
protected:
    Rows Table(fcswrite::DataSetPlan plan, bool compensate)
    {
        TFCStream& stream = Open(fcswrite::BuildFile({plan}));
        TableOptions options;
        options.format = TableFormat::Csv;
        options.scaleValues = true;
        options.compensate = compensate;
        StringOutput out;
        NullGauge gauge;
        WriteDataSetTable(out, *stream.DataSets()[0], PlanTable(*stream.DataSets()[0], options), options, '.', gauge);
        return test::ReadCsv(out.Text(), ',');
    }
};

TEST_F(TableValues, ScaleValuesFollowAmplificationGainAndTimeStep)
{
    struct Case {
        const char* name;
        const char* type; // $DATATYPE
        Parameter par;
        const char* timeStep; // nullptr: no $TIMESTEP
        double x;
        double expected;
    };
    // A logarithmic channel x becomes 10^(decades · x / range) · offset: 512 of 1024 over 4
    // decades gives 100. Linear values are divided by the gain, 300 / 2.5 = 120, and a gain of 0
    // is ignored. A time parameter, found in any letter case, is multiplied by the time step and
    // never by its gain: 300 · 0.01 = 3 although the gain is 4. Without a usable step it stays
    // 300.
    const Case cases[] = {
        {"logarithmic", "I", {"FL1", 16, "1024", "4,1"}, nullptr, 512, std::pow(10.0, 4.0 * 512 / 1024)},
        {"offset", "I", {"FL1", 16, "1024", "2,0.5"}, nullptr, 256, std::pow(10.0, 2.0 * 256 / 1024) * 0.5},
        {"offset 0 counts as 1", "I", {"FL1", 16, "1024", "4,0"}, nullptr, 100, std::pow(10.0, 4.0 * 100 / 1024)},
        {"gain", "I", {"FL1", 16, "1024", "0,0", "2.5"}, nullptr, 300, 300 / 2.5},
        {"gain 0", "I", {"FL1", 16, "1024", "0,0", "0"}, nullptr, 300, 300},
        {"no gain", "I", {"FL1", 16, "1024", "0,0"}, nullptr, 300, 300},
        {"time step", "I", {"TIME", 16, "1024", "0,0", "4"}, "0.01", 300, 300 * 0.01},
        {"time without step", "I", {"Time", 16, "1024", "0,0", "4"}, nullptr, 300, 300},
        {"time step not a number", "I", {"time", 16, "1024", "0,0"}, "fast", 300, 300},
        // Floating-point values are scale values already, whatever $PnE and $PnG say.
        {"float with a logarithmic $PnE", "F", {"FL1", 32, "262144", "4,0"}, nullptr, 9910.375, 9910.375},
        {"float with a gain", "F", {"FL1", 32, "262144", "0,0", "2.5"}, nullptr, 300.5, 300.5},
        {"double with an offset", "D", {"FL1", 64, "262144", "2,0.5"}, nullptr, 0.125, 0.125},
        {"float time step", "F", {"Time", 32, "262144", "0,0", "4"}, "0.01", 300, 300 * 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fcswrite::DataSetPlan plan = fcswrite::ListModeDataSet(c.type, "1,2,3,4", {c.par}, {{c.x}});
        // Some cases need the keyword to be absent altogether, which is not the same as present
        // with an empty value.
        if (c.timeStep)
            plan.keywords.push_back({"$TIMESTEP", c.timeStep});
        const Rows rows = Table(plan, false);
        ASSERT_EQ(rows.size(), 2u);
        // The comparison is exact, so the expected values are computed with the full formula
        // instead of being rounded. Arithmetic done in another order can differ in the last bit
        // and fail here.
        EXPECT_EQ(ReadBack(rows[1][0]), c.expected) << rows[1][0];
    }
}

TEST_F(TableValues, ATimeStepThatIsNoNumberLeavesTimeUnscaledAndSaysSo)
{
    fcswrite::DataSetPlan plan = fcswrite::ListModeDataSet("I", "1,2", {{"Time", 16, "1024"}, {"FL1", 16}}, {{300, 7}});
    // The value holds a real escape character, which the note has to show as the four visible
    // characters \x1b.
    plan.keywords.push_back({"$TIMESTEP", "fa\x1bst"});
    TFCStream& stream = Open(fcswrite::BuildFile({plan}));
    TableOptions options;
    options.format = TableFormat::Csv;
    options.scaleValues = true;
    // Planning alone yields the note, so a caller can tell the user before any row is written.
    const TablePlan table = PlanTable(*stream.DataSets()[0], options);
    EXPECT_EQ(table.notes, (std::vector<std::string>{"File " + stream.FileName +
                                                     ": data set 1: \"$TIMESTEP\" 'fa\\x1bst' is not a number; "
                                                     "time values left unscaled"}));
    // Unscaled output has no use for the time step, so the same keyword must raise no note.
    options.scaleValues = false;
    EXPECT_TRUE(PlanTable(*stream.DataSets()[0], options).notes.empty()) << "channel values need no time step";
}

/// Two fluorescence channels with 10 % and 20 % spill and a scatter channel left alone.
fcswrite::DataSetPlan SpilledDataSet(const std::string& keyword, const std::string& matrix)
{
    // FL1 has a gain of 2, so its stored 200 counts as 100 once scaled. This makes the order of
    // scaling and compensation visible in the results.
    fcswrite::DataSetPlan plan = fcswrite::ListModeDataSet(
        "I", "1,2", {{"FSC", 16}, {"FL1", 16, "1024", "0,0", "2"}, {"FL2", 16}}, {{10, 200, 50}, {3, 0, 8}});
    // An empty keyword leaves the data set without any matrix, as the case of the missing matrix
    // needs.
    if (!keyword.empty())
        plan.keywords.push_back({keyword, matrix});
    return plan;
}

TEST_F(TableValues, CompensationMultipliesByTheInverseSpillover)
{
    // S = [[1, 0.1], [0.2, 1]]: S⁻¹ = [[1, -0.1], [-0.2, 1]] / 0.98.
    const auto compensated = [](double fl1, double fl2) {
        // An event is a row vector multiplied by the inverse, whose divisor is the determinant 1 -
        // 0.1 · 0.2 = 0.98. With 100 and 50, FL1 becomes (100 - 10) / 0.98, about 91.84, and FL2
        // (-10 + 50) / 0.98, about 40.82.
        return std::pair{(fl1 - 0.2 * fl2) / 0.98, (-0.1 * fl1 + fl2) / 0.98};
    };
    struct Case {
        const char* keyword;
        const char* matrix;
    };
    // The same matrix under each accepted keyword: spaces around a name are ignored, and
    // parameters may be given by number, where 2 and 3 mean FL1 and FL2.
    const Case cases[] = {{"$SPILLOVER", "2,FL1,FL2,1,0.1,0.2,1"},
                          {"SPILL", "2, FL1 , FL2 ,1,0.1,0.2,1"},
                          {"$SPILL", "2,2,3,1,0.1,0.2,1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        const Rows rows = Table(SpilledDataSet(c.keyword, c.matrix), true);
        ASSERT_EQ(rows.size(), 3u);
        // Only the parameters the matrix names get the prefix, which tells compensated columns
        // from untouched ones.
        EXPECT_EQ(rows[0], (std::vector<std::string>{"FSC", "Comp-FL1", "Comp-FL2"}));
        const double x[2][3] = {{10, 100, 50}, {3, 0, 8}}; // FL1 is divided by its gain first
        for (int e = 0; e < 2; ++e) {
            const auto [fl1, fl2] = compensated(x[e][1], x[e][2]);
            EXPECT_EQ(ReadBack(rows[e + 1][0]), x[e][0]);
            // Inverting a matrix rounds, so the tolerance is relative for results above 1 and
            // absolute below. FSC takes no part in the matrix and is compared exactly.
            EXPECT_NEAR(std::stod(rows[e + 1][1]), fl1, 1e-12 * std::max(1.0, std::fabs(fl1)));
            EXPECT_NEAR(std::stod(rows[e + 1][2]), fl2, 1e-12 * std::max(1.0, std::fabs(fl2)));
        }
    }
}

TEST_F(TableValues, MatrixMissingMalformedSingularOrForeignIsRefusedNamingFileAndKeyword)
{
    struct Case {
        const char* keyword;
        const char* matrix;
        const char* words;
    };
    // A 2 by 2 matrix needs four coefficients after its names, so three are malformed. The
    // singular one has determinant 1 · 1 - 2 · 0.5 = 0. Number 7 lies beyond the three parameters.
    // 1e309 overflows a double and 1e-400 underflows to 0, and both are refused rather than
    // rounded. A repeat given as "3,3" is reported by the parameter's name, FL2.
    const Case cases[] = {
        {"", "", "$SPILLOVER"},
        {"$SPILLOVER", "2,FL1,FL2,1,0.1,0.2", "$SPILLOVER is malformed"},
        {"$SPILLOVER", "2,FL1,FL2,1,x,0.2,1", "$SPILLOVER is malformed"},
        {"SPILL", "2,FL1,FL2,1,2,0.5,1", "SPILL is singular"},
        {"$SPILLOVER", "2,FL1,FL9,1,0.1,0.2,1", "$SPILLOVER names 'FL9', which is no parameter of data set 1"},
        {"$SPILLOVER", "2,2,7,1,0.1,0.2,1", "$SPILLOVER names '7', which is no parameter of data set 1"},
        {"$SPILLOVER", "2,FL1,FL2,1,1e309,0.2,1", "$SPILLOVER is malformed: \"1e309\" is no number"},
        {"$SPILLOVER", "2,FL1,FL2,1,1e-400,0.2,1", "$SPILLOVER is malformed: \"1e-400\" is no number"},
        {"$SPILLOVER", "2,FL1,FL1,1,0.1,0.2,1", "$SPILLOVER names a parameter twice: \"FL1\""},
        {"$SPILLOVER", "2,3,3,1,0.1,0.2,1", "$SPILLOVER names a parameter twice: \"FL2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matrix);
        try {
            Table(SpilledDataSet(c.keyword, c.matrix), true);
            ADD_FAILURE() << "no error";
        } catch (const TableError& e) {
            // The message must lead the user to the file as well as the keyword, so both are
            // looked for separately.
            EXPECT_NE(std::string(e.what()).find("in.fcs"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}

TEST(SpilloverInverse, PartialPivotingInvertsAMatrixWithAZeroOnTheDiagonal)
{
    // The zero in the top left corner can't serve as the first pivot; without a row exchange the
    // elimination would divide by it. The determinant is -2, so an inverse exists.
    std::vector<double> m = {0, 1, 2, 1, 0, 3, 4, -3, 8};
    // InvertMatrix overwrites its argument with the inverse, so the product below needs a copy of
    // the input.
    const std::vector<double> original = m;
    ASSERT_TRUE(InvertMatrix(m, 3));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += original[i * 3 + k] * m[k * 3 + j];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-12);
        }
    // The second row is twice the first, 1 · 4 - 2 · 2 = 0, so there is no inverse and the
    // function reports false.
    std::vector<double> singular = {1, 2, 2, 4};
    EXPECT_FALSE(InvertMatrix(singular, 2));
}

} // namespace
} // namespace vembra
