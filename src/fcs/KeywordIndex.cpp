// Lookup of keywords by name regardless of letter case, four bytes a slot.
#include "fcs/KeywordIndex.h"

#include "tools/Convert.h"

#include <bit>

namespace vembra {

namespace {

unsigned char UpperByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 'a' + 'A') : b;
}

} // namespace

uint64_t KeywordIndex::Hash(std::string_view text)
{
    // FNV-1a over the upper-cased bytes, so that spellings differing in case collide.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text)
        hash = (hash ^ UpperByte(c)) * 1099511628211ull;
    // Keywords like "$P1234N" differ in a few bytes: the final mix spreads them over the
    // low bits that pick the slot.
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
    return hash ^ (hash >> 31);
}

bool KeywordIndex::SameKey(std::string_view keyword, std::string_view key)
{
    if (keyword.size() != key.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (UpperByte(keyword[i]) != UpperByte(key[i]))
            return false;
    return true;
}

void KeywordIndex::Build(const std::vector<std::string_view>& keywords)
{
    m_keywords = &keywords;
    // At most half the slots in use keeps the probe runs short.
    m_slots.assign(std::bit_ceil(2 * keywords.size() + 2), 0);
    const uint64_t mask = m_slots.size() - 1;
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        const std::string_view name = TrimBlanks(keywords[k]);
        for (uint64_t slot = Hash(name) & mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] == 0) {
                m_slots[slot] = static_cast<uint32_t>(k + 1);
                break;
            }
            if (SameKey(TrimBlanks(keywords[m_slots[slot] - 1]), name))
                break; // the first keyword of this name keeps the slot
        }
    }
}

int64_t KeywordIndex::Find(std::string_view key) const
{
    if (m_slots.empty())
        return -1;
    const uint64_t mask = m_slots.size() - 1;
    for (uint64_t slot = Hash(key) & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const uint32_t k = m_slots[slot] - 1;
        if (SameKey(TrimBlanks((*m_keywords)[k]), key))
            return k;
    }
    return -1;
}

} // namespace vembra
