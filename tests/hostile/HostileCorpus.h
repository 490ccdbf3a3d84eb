// The hostile corpus: broken, truncated, random and demanding data files, made on the fly.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vembra::test {

/// One file of the corpus: what it is, and its bytes.
struct HostileFile {
    std::string name;
    std::string bytes;
};

/// The file cut after every step bytes up to upTo (the empty file included).
std::vector<HostileFile> Truncations(const std::string& name, const std::string& bytes, std::size_t step,
                                     std::size_t upTo);

/// The header of a generated file followed by count different runs of random bytes.
std::vector<HostileFile> RandomAfterHeader(int count);

/// Data sets whose TEXT is a random mix of the keywords the reader derives its fields from,
/// with ordinary and extreme values, followed by random DATA.
std::vector<HostileFile> RandomTexts(int count);

/// A generated file with each field of its header in turn set to extreme texts.
std::vector<HostileFile> HeaderExtremes();

/// Tiny files that declare huge work: counts no stored byte backs, segments claiming
/// gigabytes, chains that are long or share their segments.
std::vector<HostileFile> HugeDemands();

} // namespace vembra::test
