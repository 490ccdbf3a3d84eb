// vembra-floor: the speed floor of a conversion. Reads a list-mode file's DATA segment
// with one read, decodes each value by memcpy and formats it with std::to_chars into a
// buffer written to a file: floats in the general format with 15 significant digits,
// integers as integers, so that the bytes are the report's event lines.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vembra-floor INPUT.fcs OUTPUT.txt\n");
        return 2;
    }
    vembra::SilentSink sink;
    vembra::TFCStream stream(argv[1], sink);
    vembra::TDataSet& ds = *stream.DataSets().at(0);
    const int pars = ds.ParCount();
    const int64_t events = ds.TotalEvents();
    const bool isFloat = ds.Text()->DataType() == 'F';
    const int width = isFloat ? 4 : 2;
    std::vector<unsigned char> data(static_cast<size_t>(events * pars * width));
    ds.SeekData();
    stream.ReadBlock(data.data(), static_cast<int64_t>(data.size()));

    std::FILE* out = std::fopen(argv[2], "wb");
    std::vector<char> buffer(1 << 18);
    char* cursor = buffer.data();
    const unsigned char* in = data.data();
    for (int64_t e = 0; e < events; ++e) {
        if (buffer.data() + buffer.size() - cursor < 32 * pars + 2) {
            std::fwrite(buffer.data(), 1, static_cast<size_t>(cursor - buffer.data()), out);
            cursor = buffer.data();
        }
        for (int p = 0; p < pars; ++p, in += width) {
            if (p > 0)
                *cursor++ = ' ';
            if (isFloat) {
                float f;
                std::memcpy(&f, in, 4);
                cursor = std::to_chars(cursor, cursor + 32, static_cast<double>(f), std::chars_format::general, 15).ptr;
            } else {
                cursor = std::to_chars(cursor, cursor + 32, (in[0] << 8) | in[1]).ptr;
            }
        }
        *cursor++ = '\r';
        *cursor++ = '\n';
    }
    std::fwrite(buffer.data(), 1, static_cast<size_t>(cursor - buffer.data()), out);
    std::fclose(out);
    return 0;
}
