// Temporary files left by runs that were killed: removed by the next run that meets them.
#pragma once

#include "platform/OutputFolder.h"

#include <string>
#include <string_view>

namespace vembra {

/// Removes from folder the entries named FreshName(stem) by processes of this machine that no
/// longer exist (SIGKILL, a crash or a power loss stopped them before their clean-up).
/// Those of live processes, of other machines and every other name stay, folders too.
void RemoveLeftoverTemporaries(const OutputFolder& folder, std::string_view stem);

/// RemoveLeftoverTemporaries with the report temporaries' stem, once per process for each
/// folder path, so that a run over many files lists each of its folders once. Safe from any
/// thread.
void RemoveLeftoverReportsOnce(const OutputFolder& folder, const std::string& path);

} // namespace vembra
