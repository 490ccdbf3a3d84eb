// One pass over a folder's entries with the directory calls of the system, one status each.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <sys/types.h>
#include <vector>

namespace vembra::app {

/// One entry of a folder as a single status call tells it.
struct FolderEntry {
    QString name;                ///< the entry's name inside its folder
    bool isFolder = false;       ///< a folder, or a link to one
    std::int64_t size = 0;       ///< bytes as the status gives them
    std::int64_t modifiedMs = 0; ///< time of the last change, milliseconds since 1970 (UTC)
    bool hasTime = false;        ///< false when not even the link itself could be queried
};

/// A folder's entries in the order the system gives them ("." and ".." left out), or why the
/// folder could not be read.
struct FolderListing {
    std::vector<FolderEntry> entries; ///< every entry, hidden ones included
    QString readError;                ///< the system's reason; empty when the folder was read
};

/// Reads folder's entries: one directory pass and one status per entry, following links (a
/// broken link is queried itself), so that large folders list in a few milliseconds.
FolderListing scanFolder(const QString& folder);

/// True when folder holds at least one folder (hidden ones and links to folders included);
/// the pass stops at the first one and queries only entries whose kind the directory pass
/// leaves open.
bool holdsSubfolder(const QString& folder);

/// holdsSubfolder() with the answers remembered: a folder is read again only when it has
/// changed since (its modification time or identity differ), so that a Refresh reads only the
/// folders that changed. An answer is kept only for a folder that had not changed for two
/// seconds before it was read, since a change within the file system's timestamp granularity
/// after the reading could leave the modification time as it was.
class SubfolderProbe {
public:
    /// True when folder holds at least one folder, as holdsSubfolder() says.
    bool holds(const QString& folder);

private:
    struct Answer {
        dev_t device;
        ino_t inode;
        std::int64_t modifiedNs;
        bool holds;
    };
    QHash<QString, Answer> m_answers;
};

} // namespace vembra::app
