// Error types of the core. Each what() is the text shown to the user as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace vembra {

/// Base of every error the core raises on purpose.
class VembraError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A keyword or header number that does not convert ("'%s' is not a valid integer value").
class ConversionError : public VembraError {
public:
    using VembraError::VembraError;
};

/// A data file that cannot be opened ("Cannot open file %s: " and the reason).
class OpenError : public VembraError {
public:
    using VembraError::VembraError;
};

/// A data file that another program holds for writing ("Cannot open file %s: in use by another program").
class FileInUseError : public OpenError {
public:
    using OpenError::OpenError;
};

/// The text of an OpenError: "Cannot open file <path>: <reason>".
inline std::string CannotOpenMessage(const std::string& path, const std::string& reason)
{
    return "Cannot open file " + path + ": " + reason;
}

/// A data file whose structure the reader refuses; the message names the file.
class FormatError : public VembraError {
public:
    using VembraError::VembraError;
};

/// A report that cannot be created or written; the message names the report file.
class WriteError : public VembraError {
public:
    using VembraError::VembraError;
};

/// A data file written to while it was read ("File %s changed while it was read"): what was
/// read of it may mix its old and new content.
class FileChangedError : public VembraError {
public:
    using VembraError::VembraError;
};

/// Data that ends before the values a data set declares; the message says how far it got.
class TruncatedDataError : public VembraError {
public:
    using VembraError::VembraError;
};

/// A table that cannot be made of a data set (its spillover matrix missing, malformed or
/// singular); the message names the file and the keyword.
class TableError : public VembraError {
public:
    using VembraError::VembraError;
};

} // namespace vembra
