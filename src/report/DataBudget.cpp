// How many of a data set's declared values the file can supply in full.
#include "report/DataBudget.h"

#include "fcs/TDataSet.h"
#include "tools/Errors.h"

#include <string>

namespace vembra {

bool WithinFile(const TDataSet& dataSet, int64_t usedBits)
{
    return usedBits <= dataSet.AvailableBits();
}

void CheckWidthless(const TDataSet& dataSet, int64_t count, const char* items)
{
    const int64_t allowed = dataSet.UnbackedAllowance();
    if (count > allowed)
        throw FormatError(DataSetInMessage(dataSet) + " declares " + std::to_string(count) + " " + items +
                          " that take no room in the file, more than its " + std::to_string(allowed) +
                          " bytes allow");
}

} // namespace vembra
