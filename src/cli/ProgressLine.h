// The text of vembra-ascii's progress line, fitted to the terminal's width.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vembra::cli {

/// What the progress line tells.
struct ProgressFigures {
    int done = 0;       ///< files ended, converted or not
    int files = 0;      ///< files in all
    int64_t events = 0; ///< events written so far
    double share = 0;   ///< share of the work done, 0 to 1
    double eventsPerSecond = 0;
};

/// The progress line for a terminal of columns columns: "[####    ] 3/10 files  1234 events
/// 30%  1.23 M events/s", never longer than columns − 1 characters so that it never wraps
/// (a line that fills the last column wraps on some terminals). The bar narrows first; the
/// text after it is cut only when no bar fits.
std::string FitProgressLine(const ProgressFigures& figures, int columns);

/// The terminal's width when it is told (terminalColumns), else the COLUMNS variable, else 80.
int TerminalColumns(std::optional<int> terminalColumns);

} // namespace vembra::cli
