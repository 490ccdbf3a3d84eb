// How much of a data set its file backs, and the errors of one that claims more.
#include "fcs/DataBudget.h"

#include "fcs/TDataSet.h"
#include "tools/Errors.h"

#include <string>

namespace vembra {

bool WithinFile(const TDataSet& dataSet, int64_t usedBits)
{
    return usedBits <= dataSet.AvailableBits() && !dataSet.ValuesRanOut();
}

void CheckWidthless(const TDataSet& dataSet, int64_t count, const char* items)
{
    const int64_t allowed = dataSet.UnbackedAllowance();
    if (count > allowed)
        throw FormatError(DataSetInMessage(dataSet) + " declares " + std::to_string(count) + " " + items +
                          " that take no room in the file, more than its " + std::to_string(allowed) + " bytes allow");
}

void ThrowTruncated(const TDataSet& dataSet, int64_t written, int64_t declared, const char* items)
{
    throw TruncatedDataError(DataSetInMessage(dataSet) + " holds only " + std::to_string(written) + " of its " +
                             std::to_string(declared) + " " + items);
}

void CheckEventCount(const TDataSet& dataSet)
{
    const int64_t declared = dataSet.TotalEvents();
    if (declared < 0)
        throw FormatError(DataSetInMessage(dataSet) + ": \"$TOT\" is " + std::to_string(declared) +
                          ", not a number of events");
}

// List mode's values that take no room, and events without parameters, before any is written.
void CheckListWidthless(const TDataSet& dataSet)
{
    if (dataSet.TotalEvents() <= 0)
        return; // a negative count is CheckEventCount's range error
    CheckWidthless(dataSet, dataSet.ListUnbacked(), dataSet.ParCount() == 0 ? "empty events" : "values");
}

} // namespace vembra
