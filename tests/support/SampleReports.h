// The golden reports of the real-instrument samples, kept as SHA-256 hashes of their bytes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vembra::test {

/// What converting one real sample with every data set and the "." separator gives.
struct GoldenReport {
    const char* file;   ///< the sample's file name in the samples folder
    const char* sha256; ///< the hash of the whole report file as written
    const char* error;  ///< the end of the conversion's error message; empty when it succeeds
};

/// One entry for every sample of the samples folder.
const std::vector<GoldenReport>& GoldenReports();

/// The file names listed in the samples folder's MANIFEST.tsv, in its order.
std::vector<std::string> ManifestFiles(const std::filesystem::path& samplesDir);

/// True when message ends with ending.
bool EndsWith(const std::string& message, const std::string& ending);

} // namespace vembra::test
