// List-mode event lines formatted into a buffer the caller owns.
#pragma once

#include "report/output/EventLineStyle.h"

#include <cstdint>

namespace vembra {

/// Formats events × parCount decoded values as event lines in style (its transform is not
/// applied here) into out, which must hold events × EventLineBound(parCount) bytes; returns the end.
char* FormatEventLines(char* out, const double* values, int64_t events, int parCount, const EventLineStyle& style);

/// The most bytes one event line of parCount values takes, as the report or a table writes it.
constexpr int64_t EventLineBound(int parCount)
{
    return int64_t{parCount} * (24 + 1) + 2;
}

} // namespace vembra
