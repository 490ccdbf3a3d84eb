// SHA-256 digests of test outputs, so that large golden outputs are kept as short hashes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vembra::test {

/// An incremental SHA-256 (FIPS 180-4): feed bytes with Add, read the digest with Hex.
class Sha256 {
public:
    Sha256();
    /// Appends bytes to the message.
    void Add(std::string_view bytes);
    /// Pads the message and returns its digest as 64 lower-case hexadecimal digits; the
    /// object is spent afterwards.
    std::string Hex();

private:
    void compressBlock(const unsigned char* block);

    std::array<uint32_t, 8> m_state;
    std::array<unsigned char, 64> m_block{};
    std::size_t m_blockUsed = 0;
    uint64_t m_length = 0;
};

/// The SHA-256 of bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

/// The SHA-256 of a file's content, read in pieces; empty when it cannot be opened.
std::string Sha256OfFile(const std::string& path);

} // namespace vembra::test
