// Names for the temporary files of reports.
#include "platform/FreshName.h"

#include <random>

namespace vembra {

// Draws each character from a generator that every thread seeds for itself on first use, so calls
// need no lock; FreshName adds the fixed prefix.
std::string RandomLetters(int count)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string text;
    for (int i = 0; i < count; ++i)
        text += letters[random() % (sizeof letters - 1)];
    return text;
}

std::string FreshName() { return ".vembra-" + RandomLetters(6); }

} // namespace vembra
