// The name of a data set in messages: its file and its place in the chain.
#include "fcs/DataSetInMessage.h"

#include "fcs/TDataSet.h"

#include <algorithm>

namespace vembra {

std::string DataSetInMessage(const TDataSet& dataSet)
{
    const auto& sets = dataSet.Stream()->DataSets;
    const auto at = std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s.get() == &dataSet; });
    return "File " + dataSet.Stream()->FileName + ": data set " + std::to_string(at - sets.begin() + 1);
}

} // namespace vembra
