// An ordered string list that refuses duplicates.
#include "tools/TUniqueList.h"

namespace vembra {

// Compares s with the strings one by one, so filling a list takes quadratic time; a duplicate
// keeps the object first stored with it.
int TUniqueList::AddObject(const std::string& s, const void* object)
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].first == s)
            return static_cast<int>(i);
    m_items.emplace_back(s, object);
    return Count() - 1;
}

void TUniqueList::AddStrings(const TUniqueList& other)
{
    // Adding a list to itself changes nothing, as its strings are found already.
    for (int i = 0; i < other.Count(); ++i)
        AddObject(other[i], other.Object(i));
}

} // namespace vembra
