// Creating a folder together with its missing parents.
#pragma once

#include <string>

namespace vembra {

/// Creates folder and its missing parents. Returns an empty text when the folder exists
/// afterwards (trailing separators are ignored, so the root always does), otherwise the
/// system's reason.
std::string CreateFolderWithParents(const std::string& folder);

} // namespace vembra
