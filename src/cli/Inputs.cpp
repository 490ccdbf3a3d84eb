// The files a run of vembra-ascii takes: FILEs as given, folders walked, standard input.
#include "cli/Inputs.h"

#include "fcs/FcsSignature.h"
#include "tools/Convert.h"
#include "tools/FileSystem.h"
#include "tools/Paths.h"

#include <algorithm>

namespace vembra::cli {

namespace {

/// Whether an entry of a folder is one the options choose by its name: every one when
/// files are chosen by their signature.
bool ChosenByName(const std::string& path, const Options& options)
{
    return options.extensions.empty() || HasListedExtension(FileNamePart(path), options.extensions);
}

/// Whether a file found in a folder belongs to the batch. A file whose first bytes cannot
/// be read is a failure of the run, one without the signature is left out.
bool Belongs(const FoundFile& file, const Options& options, InputList& list)
{
    if (!options.extensions.empty())
        return ChosenByName(file.path, options);
    std::string reason;
    switch (CheckFcsSignature(file.path, reason)) {
    case SignatureCheck::Fcs:
        return true;
    case SignatureCheck::NotFcs:
        list.leftOut.push_back({file.path, "not an FCS file"});
        return false;
    case SignatureCheck::Unreadable:
        list.unreadable.push_back(file.path + ": " + reason);
        return false;
    }
    return false;
}

/// A note on a folder that gave no file: a user may have forgotten -r or --ext.
std::string NothingFoundIn(const std::string& folder, const Options& options)
{
    std::string note = "note: " + folder + " holds no ";
    note += options.extensions.empty() ? "files that begin with an FCS signature" : "files of the extensions listed";
    if (!options.recursive)
        note += " (-r walks its sub-folders too)";
    return note;
}

void AddFolder(const std::string& folder, const Options& options, InputList& list)
{
    const std::size_t before = list.inputs.size();
    const std::size_t unreadableBefore = list.unreadable.size();
    FolderWalk walk = WalkFolder(folder, {options.recursive, options.followLinks});
    for (FoundFile& file : walk.files)
        if (Belongs(file, options, list)) {
            std::string name = FileNamePart(file.path);
            list.inputs.push_back({file.path, file.path, std::move(name), std::move(file.relative)});
        }
    for (LeftOutEntry& entry : walk.leftOut)
        if (ChosenByName(entry.path, options))
            list.leftOut.push_back(std::move(entry));
    list.unreadable.insert(list.unreadable.end(), walk.unreadable.begin(), walk.unreadable.end());
    list.loops.insert(list.loops.end(), walk.loops.begin(), walk.loops.end());
    if (list.inputs.size() == before && list.unreadable.size() == unreadableBefore)
        list.notes.push_back(NothingFoundIn(folder, options));
}

} // namespace

bool HasListedExtension(const std::string& name, const std::vector<std::string>& extensions)
{
    // Only the name's side is converted to upper case, so a lower-case entry in extensions would
    // never match.
    const std::string extension = UpperAscii(ExtensionOf(name));
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// Nothing removes duplicates: a file named twice, or named and also found in a walked folder,
// becomes two inputs.
InputList CollectInputs(const Options& options, const std::string& spooled)
{
    InputList list;
    for (const std::string& file : options.files) {
        // Tested before IsFolder, so the standard input marker is not looked up as a path.
        if (file == kStandardInput) {
            // The fallback text serves messages and listings only; the name for the report comes
            // from options.stdinName itself.
            const std::string name = options.stdinName.empty() ? "standard input" : options.stdinName;
            list.inputs.push_back({spooled, name, FileNamePart(options.stdinName), ""});
        } else if (IsFolder(file)) {
            AddFolder(file, options, list);
        } else {
            list.inputs.push_back({file, file, FileNamePart(file), ""});
        }
    }
    return list;
}

} // namespace vembra::cli
