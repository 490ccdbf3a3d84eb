// Shared pieces of the fuzz targets: the entry point, an in-memory input file and checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

/// The libFuzzer entry point each target defines; the replay main calls it too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace vembra::fuzz {

/// A path whose file holds exactly the given bytes until the next call. The file lives in
/// memory (memfd) and is reopened through /proc, because the reader opens files by path.
const std::string& InputFile(std::string_view bytes);

/// The bytes of one input as text.
inline std::string_view AsText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run with a finding when a property does not hold.
inline void Require(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz property violated: %s\n", property);
        std::abort();
    }
}

} // namespace vembra::fuzz
