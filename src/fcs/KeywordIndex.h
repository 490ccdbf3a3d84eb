// Lookup of keywords by name regardless of letter case, four bytes a slot.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vembra {

/// An open-addressing hash table over a list of keywords that it does not own: it finds
/// the first keyword whose text, blanks around it ignored, equals a key regardless of the
/// case of the ASCII letters. It holds only keyword positions, so that files of a
/// million keywords cost a few megabytes.
class KeywordIndex {
public:
    /// Indexes keywords, which must outlive the index and stay unchanged.
    void Build(const std::vector<std::string_view>& keywords);
    /// The position of the first keyword equal to key, or -1.
    int64_t Find(std::string_view key) const;

private:
    static uint64_t Hash(std::string_view text);
    static bool SameKey(std::string_view keyword, std::string_view key);

    const std::vector<std::string_view>* m_keywords = nullptr;
    std::vector<uint32_t> m_slots; ///< keyword position + 1; 0 marks an empty slot
};

} // namespace vembra
