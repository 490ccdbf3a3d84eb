// The progress line fitted to the terminal's width.
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vembra::cli {
namespace {

// Pins down how FitProgressLine shares a given width between bar and figures, and how
// TerminalColumns chooses that width. The TerminalColumns tests work on the process's own COLUMNS
// variable, so they set it before asking and leave it removed.
TEST(FitProgressLine, NeverReachesTheLastColumn)
{
    const ProgressFigures figures{3, 10, 1234567, 0.3, 2.5e6};
    const std::string text = "3/10 files  1234567 events   30%  2.50 M events/s";
    // The figures take 49 characters, the bar's brackets and blank 3 more, and one column stays
    // free. So 60 columns leave 60 - 1 - 52 = 7 cells, of which 0.3 fills 2; 57 leave 4; at 56
    // only 3 would remain and the bar is dropped.
    struct Case {
        int columns;
        std::string line;
    } cases[] = {
        {200, "[#######                 ] " + text},
        {80, "[#######                 ] " + text},
        {60, "[##     ] " + text},
        {57, "[#   ] " + text},
        {56, text},
        {50, text},
        {49, text.substr(0, 48)},
        {20, text.substr(0, 19)},
        {1, ""},
        {0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        EXPECT_EQ(FitProgressLine(figures, c.columns), c.line);
    }
}

TEST(FitProgressLine, TheBarFillsWithTheShareDone)
{
    EXPECT_EQ(FitProgressLine({0, 2, 0, 0.0, 0}, 80).substr(0, 27), "[                        ] ");
    EXPECT_EQ(FitProgressLine({2, 2, 9, 1.0, 0}, 80).substr(0, 27), "[########################] ");
}

/// Sets the COLUMNS variable to value, or removes it (nullptr; on Windows also "").
void SetColumns(const char* value)
{
#ifdef _WIN32
    ::_putenv_s("COLUMNS", value ? value : "");
#else
    if (value)
        ::setenv("COLUMNS", value, 1);
    else
        ::unsetenv("COLUMNS");
#endif
}

TEST(TerminalColumns, WithoutATerminalTheColumnsVariableThenEighty)
{
    SetColumns("33");
    EXPECT_EQ(TerminalColumns(std::nullopt), 33);
    // Empty, zero, negative and non-numeric values count as if the variable were not set.
    for (const char* bad : {"", "0", "-5", "x"}) {
        SCOPED_TRACE(bad);
        SetColumns(bad);
        EXPECT_EQ(TerminalColumns(std::nullopt), 80);
    }
    SetColumns(nullptr);
    EXPECT_EQ(TerminalColumns(std::nullopt), 80);
}

TEST(TerminalColumns, ATerminalsOwnWidthComesFirst)
{
    SetColumns("33");
    EXPECT_EQ(TerminalColumns(120), 120);
    SetColumns(nullptr);
}

} // namespace
} // namespace vembra::cli
