// The files a run of vembra-ascii takes: FILEs as given, folders walked, standard input.
#pragma once

#include "cli/Options.h"
#include "run/ReportNames.h"
#include "tools/FileSystem.h"

#include <string>
#include <vector>

namespace vembra::cli {

/// One file the run converts or lists.
using Input = ReportInput;

/// The inputs in command-line order, each folder's files in the walk's order, and what the
/// walks left out: folders and files that could not be read (each one "PATH: why"), files
/// that are not FCS files and entries that are no files.
struct InputList {
    std::vector<Input> inputs;
    std::vector<std::string> unreadable; ///< folders and files that could not be read: failures
    std::vector<LeftOutEntry> leftOut;   ///< not FCS files, dangling links, FIFOs: not converted
    std::vector<std::string> loops;      ///< links to folders not followed since they lead back
    std::vector<std::string> notes;      ///< folders that gave no file, each with a hint
};

/// The inputs of options. A FILE that is a folder gives its files (its sub-folders' with
/// options.recursive, mirrored below the output folder) that begin with an FCS signature,
/// or with options.extensions those whose extension is listed; the others, those whose
/// first bytes cannot be read and the entries that are no files are listed apart. "-" gives spooled, the file
/// standard input was copied to, named options.stdinName. Every other FILE is taken as
/// it is, so that the reader tells what is wrong with it.
InputList CollectInputs(const Options& options, const std::string& spooled);

/// True when name's extension (compared without regard to ASCII case) is one of the
/// upper-case extensions.
bool HasListedExtension(const std::string& name, const std::vector<std::string>& extensions);

} // namespace vembra::cli
