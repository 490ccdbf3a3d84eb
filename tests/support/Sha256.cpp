// SHA-256 as FIPS 180-4 defines it: 64-byte blocks, 64 rounds, big-endian words.
#include "support/Sha256.h"

#include <fstream>

namespace vembra::test {

namespace {

// Computes SHA-256 over input that arrives in pieces of any size. Add collects bytes in a 64-byte
// block and hands each full block to compressBlock, which folds it into the eight state words. Hex
// sends the padding and the length through the same Add, so it changes the state and can be used
// once per object. The two free functions wrap this for a text in memory and for a file read in
// chunks.
constexpr uint32_t RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be from 1 to 31, since a shift by 32 is undefined.
constexpr uint32_t rotateRight(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

uint32_t bigEndianWord(const unsigned char* p)
{
    // Each byte is widened before shifting; a plain unsigned char would become a signed int, which
    // 24 places can overflow.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

} // namespace

Sha256::Sha256()
    : m_state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
}

void Sha256::compressBlock(const unsigned char* block)
{
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = bigEndianWord(block + 4 * i);
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<uint32_t, 8> v = m_state; // a b c d e f g h
    for (int i = 0; i < 64; ++i) {
        const uint32_t s1 = rotateRight(v[4], 6) ^ rotateRight(v[4], 11) ^ rotateRight(v[4], 25);
        const uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const uint32_t t1 = v[7] + s1 + choice + RoundConstants[i] + w[i];
        const uint32_t s0 = rotateRight(v[0], 2) ^ rotateRight(v[0], 13) ^ rotateRight(v[0], 22);
        const uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        // Runs downwards so that no value is overwritten before it is moved. Afterwards v[4] holds
        // the former v[3], to which t1 is added.
        for (int k = 7; k > 0; --k)
            v[k] = v[k - 1];
        v[4] += t1;
        v[0] = t1 + s0 + majority;
    }
    for (int k = 0; k < 8; ++k)
        m_state[k] += v[k];
}

void Sha256::Add(std::string_view bytes)
{
    m_length += bytes.size();
    for (const char c : bytes) {
        m_block[m_blockUsed++] = static_cast<unsigned char>(c);
        if (m_blockUsed == m_block.size()) {
            compressBlock(m_block.data());
            m_blockUsed = 0;
        }
    }
}

std::string Sha256::Hex()
{
    // Taken before the padding, because Add counts the padding bytes in m_length too.
    const uint64_t bitLength = m_length * 8;
    Add(std::string_view("\x80", 1));
    // A 55-byte message reaches 56 with the 0x80 byte alone; one of 56 bytes stands at 57, fills
    // that block and goes on into a second.
    while (m_blockUsed != 56)
        Add(std::string_view("\0", 1));
    unsigned char lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<unsigned char>(bitLength >> (56 - 8 * i));
    // These 8 bytes fill the block to 64, so this call compresses the last block and m_state is
    // final.
    Add(std::string_view(reinterpret_cast<const char*>(lengthBytes), 8));
    static constexpr char HexDigits[] = "0123456789abcdef";
    std::string hex;
    for (const uint32_t word : m_state)
        for (int shift = 28; shift >= 0; shift -= 4)
            hex += HexDigits[(word >> shift) & 0xF];
    return hex;
}

std::string Sha256Hex(std::string_view bytes)
{
    Sha256 hash;
    hash.Add(bytes);
    return hash.Hex();
}

std::string Sha256OfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    Sha256 hash;
    char chunk[65536];
    // The last, shorter read fails but still delivers bytes, which gcount reveals.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        hash.Add(std::string_view(chunk, static_cast<std::size_t>(in.gcount())));
    return hash.Hex();
}

} // namespace vembra::test
