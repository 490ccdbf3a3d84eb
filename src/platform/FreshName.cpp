// Names for temporary files that tell which process of which machine made them.
#include "platform/FreshName.h"

#include "platform/Process.h"

#include <random>

namespace vembra {

namespace {

// Builds temporary file names of the form stem, process id, machine tag and random letters, and
// reads the process id back out of such a name. FreshName and CreatorOf must agree on this layout,
// so a change to one needs the same change in the other. Both take the machine part from
// MachineTag, so CreatorOf recognises only names carrying this machine's tag.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 6;
/// The most digits a process id has on either system (2^32 - 1).
constexpr std::size_t kIdDigits = 10;
constexpr std::size_t kLongestHostTag = 63;

bool IsLetterOrDigit(char c)
{
    return kLetters.find(c) != std::string_view::npos;
}

bool IsHostTagCharacter(char c)
{
    return IsLetterOrDigit(c) || c == '.' || c == '_' || c == '-';
}

// A host of 1 to 63 permitted characters is its own tag; an empty, longer or otherwise spelled one
// becomes 16 hex digits.
std::string TagOf(const std::string& host)
{
    bool plain = !host.empty() && host.size() <= kLongestHostTag;
    for (const char c : host)
        plain = plain && IsHostTagCharacter(c);
    if (plain)
        return host;
    // 64-bit FNV-1a: any bytes, any length, to a name every file system takes.
    uint64_t hash = 14695981039346656037u;
    for (const char c : host)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    static constexpr char hex[] = "0123456789abcdef";
    std::string tag(16, '0');
    // Fills from the right, lowest four bits last in the tag, so leading zeros stay and the length
    // is fixed.
    for (std::size_t i = 16; i-- > 0; hash >>= 4)
        tag[i] = hex[hash & 15];
    return tag;
}

std::string RandomLetters()
{
    // One generator per thread, so concurrent callers need no lock.
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string text;
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        text += kLetters[random() % kLetters.size()];
    return text;
}

} // namespace

const std::string& MachineTag()
{
    // Computed once, so the tag stays the same for the life of the process.
    static const std::string tag = [] {
        const std::string space = ProcessIdSpace();
        return TagOf(space.empty() ? HostName() : HostName() + "." + space);
    }();
    return tag;
}

std::string FreshName(std::string_view stem)
{
    return std::string(stem) + std::to_string(ProcessId()) + "-" + MachineTag() + "-" + RandomLetters();
}

std::optional<uint64_t> CreatorOf(std::string_view name, std::string_view stem)
{
    if (name.substr(0, stem.size()) != stem)
        return std::nullopt;
    name.remove_prefix(stem.size());
    // The id: digits without a leading zero, as std::to_string writes them.
    std::size_t digits = 0;
    uint64_t id = 0;
    // Can run one digit past kIdDigits so that an overlong id is noticed and refused below; eleven
    // digits still fit in 64 bits.
    for (; digits < name.size() && digits <= kIdDigits && name[digits] >= '0' && name[digits] <= '9'; ++digits)
        id = id * 10 + static_cast<uint64_t>(name[digits] - '0');
    if (digits == 0 || digits > kIdDigits || name[0] == '0')
        return std::nullopt;
    const std::string& machine = MachineTag();
    const std::size_t rest = 1 + machine.size() + 1 + kRandomLetters;
    // The tag may itself contain '-', so it is matched by length, not by splitting: for tag
    // "lab1", "4711-lab1-aB3xY9" must have 4 + 12 characters. Testing the size first keeps the
    // indexing in range.
    if (name.size() != digits + rest || name[digits] != '-' || name.substr(digits + 1, machine.size()) != machine ||
        name[digits + 1 + machine.size()] != '-')
        return std::nullopt;
    for (const char c : name.substr(name.size() - kRandomLetters))
        if (!IsLetterOrDigit(c))
            return std::nullopt;
    return id;
}

} // namespace vembra
