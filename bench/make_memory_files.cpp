// vembra-memory-files: writes the files of unusual shape whose peak memory bench/memory.sh measures.
#include "BenchFiles.h"

#include "fcswrite/FcsWriter.h"

#include <cstdio>
#include <exception>
#include <string>

// Builds each file's content and hands it straight to the writer under the folder given as the
// single argument. The shapes pair extreme parameter counts, up to 900000, or 90'000'000 of TEXT
// with little else. An exception from a builder or from the writer skips the remaining files and
// gives exit code 1; a wrong argument count gives 2.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vembra-memory-files FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    try {
        vembra::fcswrite::WriteFile(folder + "/narrow_30000_pars.fcs",
                                    vembra::bench::NarrowParametersFile(30000, 100'000'000));
        vembra::fcswrite::WriteFile(folder + "/one_bit_100000_pars.fcs",
                                    vembra::bench::OneBitParametersFile(100000, 2'000'000));
        vembra::fcswrite::WriteFile(folder + "/one_bit_900000_pars.fcs",
                                    vembra::bench::OneBitParametersFile(900000, 27'000'000));
        vembra::fcswrite::WriteFile(folder + "/text_90MB.fcs", vembra::bench::LargeTextFile(90'000'000));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vembra-memory-files: %s\n", e.what());
        return 1;
    }
    return 0;
}
