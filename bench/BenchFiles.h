// Large generated FCS files for the benchmarks.
#pragma once

#include <cstdint>
#include <string>

namespace vembra::bench {

/// A list-mode file of events × parameters values: "F" float32 (1,2,3,4) or "I" 16-bit
/// integers (4,3,2,1). With zeroHeaderOffsets the header's DATA offsets are 0 and the
/// keywords name the segment, as FCS 3.x files over 99,999,999 bytes do.
std::string ListModeFile(const std::string& dataType, int64_t events, int parameters, bool zeroHeaderOffsets = false);

/// Writes ListModeFile to path unless a file of that size is already there.
void EnsureListModeFile(const std::string& path, const std::string& dataType, int64_t events, int parameters,
                        bool zeroHeaderOffsets = false);

/// Parameters of SpilledListModeFile outside its spillover matrix (scatter, say).
constexpr int kUnspilledParameters = 4;

/// A float32 list-mode file whose parameters after the first kUnspilledParameters have a
/// gain ("$PnG" 2) and are named by a "$SPILLOVER" matrix: the input of compensated tables.
std::string SpilledListModeFile(int64_t events, int parameters);

/// Writes SpilledListModeFile to path unless a file of that size is already there.
void EnsureSpilledListModeFile(const std::string& path, int64_t events, int parameters);

/// A list-mode file of about bytes bytes (DATA and TEXT) whose events hold parameters
/// one-byte integers: the widest shape of event for its size.
std::string NarrowParametersFile(int parameters, int64_t bytes);

/// A list-mode file of about bytes bytes (DATA and TEXT) whose parameters declare only
/// "$PnB" 1: the most parameters for the fewest TEXT bytes.
std::string OneBitParametersFile(int parameters, int64_t bytes);

/// A list-mode file of one parameter and a few events whose TEXT segment carries about
/// textBytes bytes of keywords of its own besides the standard ones.
std::string LargeTextFile(int64_t textBytes);

/// Events and parameters of each of the many small files.
constexpr int64_t kSmallFileEvents = 500;
constexpr int kSmallFileParameters = 8;

/// Writes count small list-mode files run_0001.fcs … into folder, each a file of its own
/// (a reader locks its file), unless they are already there.
void EnsureSmallFiles(const std::string& folder, int count);

/// Writes folders sub-folders "plate_FFF" of filesEach small files "well_FFF_III.fcs" each
/// (names unique in the whole tree) into folder, unless they are there.
void EnsureSmallTree(const std::string& folder, int folders, int filesEach);

} // namespace vembra::bench
