// Temporary files left by runs that were killed: removed by the next run that meets them.
#include "report/output/LeftoverTemporaries.h"

#include "platform/FreshName.h"
#include "platform/Process.h"

#include <mutex>
#include <set>
#include <vector>

namespace vembra {

void RemoveLeftoverTemporaries(const OutputFolder& folder, std::string_view stem)
{
    std::vector<std::string> names;
    // What could be listed is enough: a leftover missed now is met by a later run.
    (void)folder.Names(names);
    const uint64_t self = ProcessId();
    for (const std::string& name : names) {
        const std::optional<uint64_t> creator = CreatorOf(name, stem);
        // The name cannot be taken again while it exists, so a process that gets the ended
        // one's id meanwhile cannot lose a file of its own here.
        if (!creator || *creator == self || ProcessExists(*creator))
            continue;
        EntryStatus status;
        if (folder.Status(name, status) == 0 && status.isRegular)
            folder.Remove(name);
    }
}

void RemoveLeftoverReportsOnce(const OutputFolder& folder, const std::string& path)
{
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        const std::lock_guard lock(mutex);
        if (!swept.insert(path).second)
            return;
    }
    RemoveLeftoverTemporaries(folder, kReportTemporaryStem);
}

} // namespace vembra
