// An ordered string list that refuses duplicates.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vembra {

/// Strings in the order they were added, each with an optional attached object; a string
/// equal (byte for byte) to one already in the list is never added.
class TUniqueList {
public:
    /// Appends s with object unless an equal string is there; returns the index of s in
    /// the list either way.
    int AddObject(const std::string& s, const void* object);
    /// AddObject(s, nullptr).
    int Add(const std::string& s) { return AddObject(s, nullptr); }
    /// AddObject of every string of other, in order, with its attached object.
    void AddStrings(const TUniqueList& other);

    /// Number of strings.
    int Count() const { return static_cast<int>(m_items.size()); }
    /// String i.
    const std::string& operator[](int i) const { return m_items[static_cast<std::size_t>(i)].first; }
    /// The object attached to string i.
    const void* Object(int i) const { return m_items[static_cast<std::size_t>(i)].second; }

private:
    std::vector<std::pair<std::string, const void*>> m_items;
};

} // namespace vembra
