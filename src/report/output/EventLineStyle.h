// How list-mode event lines are written: separators, line end and a change of the values.
#pragma once

#include <cstdint>

namespace vembra {

/// Changes decoded list-mode values in place before they are formatted (scale values,
/// compensation). Apply is called from several threads at once, on blocks of its own.
class ValueTransform {
public:
    virtual ~ValueTransform() = default;
    /// Changes events × parCount values, event by event.
    virtual void Apply(double* values, int64_t events) const = 0;
};

/// The separators and line end of event lines, and the change their values take first.
struct EventLineStyle {
    char decimalSeparator = '.';
    char fieldSeparator = ' ';
    bool lineFeedOnly = false;                 ///< LF instead of CR LF
    const ValueTransform* transform = nullptr; ///< none: the decoded values as they are
    /// Tables: per parameter, 1 where its values are float32s as stored; given, every number
    /// is the shortest text that reads back to it (WriteShortestText), else the report's.
    const char* storedFloat32 = nullptr;
    /// Every value is a whole number from 0 to 65535 (unsigned integers of at most two bytes,
    /// untransformed): written as such without the checks a double needs.
    bool smallWholeNumbers = false;
};

} // namespace vembra
