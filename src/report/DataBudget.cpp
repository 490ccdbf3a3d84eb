// How many of a data set's declared values the file can supply in full.
#include "report/DataBudget.h"

#include "fcs/TDataSet.h"

#include <algorithm>

namespace vembra {

int64_t ValuesThatFit(int64_t bits, int64_t storageBits, int64_t count)
{
    if (storageBits <= 0)
        return count;
    return std::min(count, std::max<int64_t>(bits, 0) / storageBits);
}

int64_t AvailableBits(const TDataSet& dataSet)
{
    const int64_t bytes = dataSet.BytesAvailable();
    return bytes > INT64_MAX / 8 ? INT64_MAX : bytes * 8;
}

int64_t EventBits(const TDataSet& dataSet)
{
    int64_t total = 0;
    for (int i = 0; i < dataSet.ParCount(); ++i)
        if (__builtin_add_overflow(total, dataSet.Layout(i).StorageBits(), &total))
            return INT64_MAX;
    return total;
}

} // namespace vembra
