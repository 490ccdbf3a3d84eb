// The text of vembra-ascii's progress line, fitted to the terminal's width.
#include "cli/ProgressLine.h"

#include "tools/Convert.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vembra::cli {

namespace {

/// The widest bar, and the narrowest one worth drawing.
constexpr int kBarWidth = 24;
constexpr int kNarrowestBar = 4;

// The percentage is cut, not rounded: a share of 0.999 shows 99%, and 100% appears only at a full
// share.
std::string Figures(const ProgressFigures& figures)
{
    char text[128];
    std::snprintf(text, sizeof text, "%d/%d files  %lld events  %3d%%  %.2f M events/s", figures.done, figures.files,
                  static_cast<long long>(figures.events), static_cast<int>(figures.share * 100),
                  figures.eventsPerSecond / 1e6);
    return text;
}

// The 3 extra characters are the two brackets and the blank before the text. Adding 0.5 rounds to
// the nearest cell: 0.3 of 24 is 7.2, so 7 are filled.
std::string Bar(double share, int width)
{
    const int filled = std::clamp(static_cast<int>(share * width + 0.5), 0, width);
    std::string bar(static_cast<size_t>(width) + 3, ' ');
    bar.front() = '[';
    bar[static_cast<size_t>(width) + 1] = ']';
    std::fill_n(bar.begin() + 1, filled, '#');
    return bar;
}

} // namespace

std::string FitProgressLine(const ProgressFigures& figures, int columns)
{
    const std::string text = Figures(figures);
    const int room = std::max(columns - 1, 0);
    // For a text of 50 characters, 80 columns leave 26 for the bar, capped at 24; 60 columns leave
    // 6; 57 leave 3, too few, so the text stands alone.
    const int barWidth = std::min(kBarWidth, room - static_cast<int>(text.size()) - 3);
    if (barWidth >= kNarrowestBar)
        return Bar(figures.share, barWidth) + text;
    return text.substr(0, static_cast<size_t>(std::min<int>(room, static_cast<int>(text.size()))));
}

// A width of 0 or less counts as not told, and a COLUMNS value outside 1 to 100000 is passed over.
int TerminalColumns(std::optional<int> terminalColumns)
{
    if (terminalColumns && *terminalColumns > 0)
        return *terminalColumns;
    if (const char* columns = std::getenv("COLUMNS")) {
        const auto parsed = ParseInteger(columns);
        if (parsed && *parsed > 0 && *parsed <= 100000)
            return static_cast<int>(*parsed);
    }
    return 80;
}

} // namespace vembra::cli
