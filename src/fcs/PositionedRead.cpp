// How the reader fetches bytes of its open file: the system's positioned read, or another.
#include "fcs/PositionedRead.h"

namespace vembra {

namespace {

class SystemPositionedRead : public PositionedRead {
public:
    int64_t ReadAt(FileHandle file, unsigned char* into, int64_t count, int64_t offset) override
    {
        return vembra::ReadAt(file, into, count, offset);
    }
};

} // namespace

PositionedRead& SystemRead()
{
    static SystemPositionedRead read;
    return read;
}

} // namespace vembra
