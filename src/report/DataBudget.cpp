// How many of a data set's declared values the file can supply in full.
#include "report/DataBudget.h"

#include "fcs/TDataSet.h"
#include "tools/Errors.h"
#include "tools/Saturating.h"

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
    return SaturatingMultiply(bytes, 8);
}

bool WithinFile(const TDataSet& dataSet, int64_t usedBits)
{
    return usedBits <= AvailableBits(dataSet);
}

int64_t EventsWithinFile(const TDataSet& dataSet, int64_t count)
{
    return ValuesThatFit(AvailableBits(dataSet), EventBits(dataSet), count);
}

int64_t EventBits(const TDataSet& dataSet)
{
    int64_t total = 0;
    for (int i = 0; i < dataSet.ParCount(); ++i)
        total = SaturatingAdd(total, dataSet.Layout(i).StorageBits());
    return total;
}

int WidthlessParameters(const TDataSet& dataSet)
{
    int count = 0;
    for (int i = 0; i < dataSet.ParCount(); ++i)
        count += dataSet.Layout(i).StorageBits() <= 0 ? 1 : 0;
    return count;
}

std::string DataSetInMessage(const TDataSet& dataSet)
{
    const auto& sets = dataSet.Stream->DataSets;
    const auto at = std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s.get() == &dataSet; });
    return "File " + dataSet.Stream->FileName + ": data set " + std::to_string(at - sets.begin() + 1);
}

void CheckWidthless(const TDataSet& dataSet, int64_t count, const char* items)
{
    if (count > dataSet.Extent())
        throw FormatError(DataSetInMessage(dataSet) + " declares " + std::to_string(count) + " " + items +
                          " that take no room in the file, more than its " + std::to_string(dataSet.Extent()) +
                          " bytes allow");
}

} // namespace vembra
