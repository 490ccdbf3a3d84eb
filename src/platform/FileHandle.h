// An open file of the system and the plain operations on it: positioned read, write, close.
#pragma once

#include "platform/FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vembra {

/// An open file: a descriptor on POSIX, a HANDLE's value on Windows.
using FileHandle = std::intptr_t;

/// The handle of no file (the failed open of either system).
constexpr FileHandle kNoFile = -1;

/// Reads up to count bytes at offset into into, resumed after interruptions and partial
/// reads, got receiving how many bytes arrived; 0, or the error number that
/// stopped the reads (0 too when the file ended first).
int ReadAtChecked(FileHandle file, unsigned char* into, int64_t count, int64_t offset, int64_t& got);

/// ReadAtChecked without the error: how many bytes arrived, fewer than count only at the end
/// of the file or on an error.
inline int64_t ReadAt(FileHandle file, unsigned char* into, int64_t count, int64_t offset)
{
    int64_t got = 0;
    ReadAtChecked(file, into, count, offset, got);
    return got;
}

/// Writes every byte of data; 0, or the error number (errno's values on either system)
/// that stopped it, ENOSPC when the system accepted nothing without saying why.
int WriteAll(FileHandle file, const char* data, std::size_t size);

/// Closes file; 0 or the error number.
int CloseFile(FileHandle file);

/// Creates the file at path, which must not exist, empty and readable and writable by its
/// owner alone (0600 on POSIX); 0, or the error number (EEXIST when it exists).
int CreateNewFile(const std::string& path);

/// Opens the existing file at path for writing from its start, emptied; 0, or the error number.
int OpenForWriting(const std::string& path, FileHandle& file);

/// The process's standard output, as the reports written to it need it.
FileHandle StandardOutput();

/// The identity of the open file (zeros when the system cannot tell it).
FileIdentity IdentityOf(FileHandle file);

/// The version of the open file (zeros when the system cannot tell it).
FileVersion VersionOf(FileHandle file);

/// The identity of the file at path, following symbolic links; nothing when there is none.
std::optional<FileIdentity> IdentityOfPath(const std::string& path);

} // namespace vembra
