// The name of a data set in messages: its file and its place in the chain.
#pragma once

#include <string>

namespace vembra {

class TDataSet;

/// "File <name>: data set <n>", the start of every message about one data set.
std::string DataSetInMessage(const TDataSet& dataSet);

} // namespace vembra
