// Names for the temporary files of reports.
#pragma once

#include <string>

namespace vembra {

/// Attempts at a fresh name before giving up, as mkstemp does.
constexpr int kNameAttempts = 100;

/// count random letters and digits, different in every thread.
std::string RandomLetters(int count);

/// A short hidden name: "." and the program's name, then six random letters or digits.
/// Short, so that it fits wherever the report's own name fits.
std::string FreshName();

} // namespace vembra
