// vembra-make-samples: writes the bundled sample files into a folder.
#include "fcswrite/FcsWriter.h"
#include "fcswrite/SampleFiles.h"

#include <cstdio>
#include <exception>
#include <string>

// Writes each name and bytes pair from SampleFiles into the folder given as the sole argument. A
// wrong argument count exits with 2, the first exception with 1, leaving files already written in
// place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vembra-make-samples FOLDER\n");
        return 2;
    }
    try {
        for (const auto& [name, bytes] : vembra::fcswrite::SampleFiles())
            vembra::fcswrite::WriteFile(std::string(argv[1]) + "/" + name, bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vembra-make-samples: %s\n", e.what());
        return 1;
    }
    return 0;
}
