// The path object a batch row owns.
#pragma once

#include <string>

namespace vembra {

/// A file's full path, as bytes; one is owned by each batch row.
class TString {
public:
    explicit TString(std::string value) : Value(std::move(value)) {}
    std::string Value;
};

} // namespace vembra
