// The file-system calls of batch runs: folder walks, modification times and spool files.
#pragma once

#include <string>
#include <vector>

namespace vembra {

/// A file found below a folder that was walked.
struct FoundFile {
    std::string path;     ///< the path to open: the walked folder, its sub-folders, the name
    std::string relative; ///< the sub-folders between the walked folder and the file, "/"-joined; "" for none
};

/// An entry of a walked folder that is no file to read, and why: "a symbolic link to
/// nothing", "a FIFO", "a socket", "a device".
struct LeftOutEntry {
    std::string path;
    std::string why;
};

/// How a folder is walked.
struct FolderWalkOptions {
    bool recursive = false;   ///< sub-folders too
    bool followLinks = false; ///< symbolic links to folders walked as folders (with recursive)
};

/// What a walk found: the files (symbolic links to files included), each folder's entries
/// in name order with a sub-folder's files at the sub-folder's place; the entries that are
/// no files; and the folders it left out, each as a text "FOLDER: why".
struct FolderWalk {
    std::vector<FoundFile> files;
    std::vector<LeftOutEntry> leftOut;   ///< dangling links, FIFOs, sockets, devices
    std::vector<std::string> unreadable; ///< folders that could not be read
    std::vector<std::string> loops;      ///< followed links that lead back to a parent folder
};

/// Walks folder. A symbolic link to a folder is left out unless options.followLinks; a
/// followed link that leads back to one of its own parent folders is a loop and a problem.
FolderWalk WalkFolder(const std::string& folder, const FolderWalkOptions& options);

/// True when path names a folder (symbolic links followed).
bool IsFolder(const std::string& path);

/// The size of the regular file at path; 0 when it cannot be told.
int64_t FileBytes(const std::string& path);

/// True when report is a regular file (or a link to one) modified after the file at input;
/// false when either cannot be queried.
bool IsNewerThan(const std::string& report, const std::string& input);

/// Sets the modification time of the file at output to before that of input, so that
/// IsNewerThan no longer takes output as up to date; false when either cannot be queried
/// or the time cannot be set.
bool MakeOlderThan(const std::string& output, const std::string& input);

/// A new empty file in the system's temporary folder, named FreshName(stem), created for
/// this process alone; its path, or empty with why in reason.
std::string CreateSpoolFile(const std::string& stem, std::string& reason);

} // namespace vembra
