/*
 * Turns an RGB pixel buffer into a PNG in memory, then writes it to disk. EncodePng checks the
 * buffer against its dimensions, puts a filter byte before each row and hands the rows to
 * ZlibCompress, which wraps the output of Deflate in a zlib header and an Adler-32 trailer.
 * Deflate finds repeats through hash chains and sends literals and matches to BitWriter, which
 * packs them into bytes. PutChunk frames each part with its length and CRC. The file is opened
 * only after encoding has succeeded.
 */
#include "host/terminal/png_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

const std::array<uint32_t, 256>& CrcTable() {
    // Built once, on the first call. 0xEDB88320 is the CRC-32 polynomial with its bits reversed,
    // which suits the right shifts here and in Crc32.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Deflate writes its bits least significant first; Huffman codes are sent
// most significant bit first, so they are reversed before writing.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_out(out) {}

    // `value` must have no bits set at or above `count`, or they would be ORed into the next
    // field. At most 7 bits stay pending between calls, so the 64-bit buffer has room for a full
    // 32-bit value.
    void Bits(uint32_t value, int count) {
        m_buffer |= static_cast<uint64_t>(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.push_back(static_cast<uint8_t>(m_buffer));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }

    void Code(uint32_t code, int length) {
        uint32_t reversed = 0;
        // Bit i moves to place length - 1 - i: the five-bit code 00001 becomes 10000.
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Bits(reversed, length);
    }

    void Flush() {
        // The last partial byte is padded with zero bits.
        if (m_count > 0) m_out.push_back(static_cast<uint8_t>(m_buffer));
        m_buffer = 0;
        m_count = 0;
    }

private:
    std::vector<uint8_t>& m_out;
    uint64_t m_buffer = 0;
    int m_count = 0;
};

// Literal/length symbol with the fixed code of RFC 1951, 3.2.6.
void WriteFixedSymbol(BitWriter& bits, int symbol) {
    // Literal 65 becomes 0x30 + 65 = 0x71 in 8 bits; symbol 256, the end of block, becomes seven
    // zero bits.
    if (symbol < 144)
        bits.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.Code(0x190 + (symbol - 144), 9);
    else if (symbol < 280)
        bits.Code(symbol - 256, 7);
    else
        bits.Code(0xC0 + (symbol - 280), 8);
}

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Picks the largest base not above the value and sends the rest as extra bits. Length 20 gives l =
// 12 (base 19), so symbol 269 and the remainder 1 in 2 bits; distance 100 gives d = 13 (base 97)
// and the remainder 3 in 5 bits. The length must be at least 3 and the distance at least 1, or the
// searches run below index 0.
void WriteMatch(BitWriter& bits, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    WriteFixedSymbol(bits, 257 + l);
    bits.Bits(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    while (kDistBase[d] > distance) --d;
    bits.Code(static_cast<uint32_t>(d), 5);
    bits.Bits(static_cast<uint32_t>(distance - kDistBase[d]), kDistExtra[d]);
}

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 32;  // enough for screenshots, which repeat a lot

uint32_t Hash3(const uint8_t* p) {
    // Reads three bytes, so the caller must have checked that they exist. The top 15 bits of the
    // product index `head`.
    const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
}

void Deflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    BitWriter bits(out);
    bits.Bits(1, 1);  // final block
    bits.Bits(1, 2);  // fixed Huffman codes
    std::vector<int64_t> head(size_t{1} << kHashBits, -1);
    // `head` holds the newest position for each hash, and `prev` links a position to the one
    // before it with the same hash. `prev` is a ring of one window, so position p shares its slot
    // with p + 32768; -1 ends a chain.
    std::vector<int64_t> prev(kWindow, -1);
    auto insert = [&](size_t pos) {
        // The last two positions have no three bytes left to hash.
        if (pos + kMinMatch > size) return;
        const uint32_t h = Hash3(data + pos);
        prev[pos % kWindow] = head[h];
        head[h] = static_cast<int64_t>(pos);
    };
    size_t pos = 0;
    while (pos < size) {
        int bestLength = 0;
        int bestDistance = 0;
        if (pos + kMinMatch <= size) {
            // Keeps the comparison inside the input. A match may still run past `pos` into its own
            // output: in a run of equal bytes the candidate is at distance 1 and the match can be
            // 258 long.
            const size_t limit = std::min<size_t>(kMaxMatch, size - pos);
            int64_t candidate = head[Hash3(data + pos)];
            for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
                const size_t distance = pos - static_cast<size_t>(candidate);
                // Candidates get older along the chain, so the rest are too far away as well.
                if (distance > kWindow) break;
                const uint8_t* a = data + candidate;
                const uint8_t* b = data + pos;
                size_t n = 0;
                while (n < limit && a[n] == b[n]) ++n;
                if (static_cast<int>(n) > bestLength) {
                    bestLength = static_cast<int>(n);
                    bestDistance = static_cast<int>(distance);
                    if (n == limit) break;
                }
                const int64_t next = prev[static_cast<size_t>(candidate) % kWindow];
                if (next >= candidate) break;  // slot reused by a newer position
                candidate = next;
            }
        }
        // Different byte triples can share a hash, so a candidate may match fewer than three
        // bytes; such a position goes out as a literal.
        if (bestLength >= kMinMatch) {
            WriteMatch(bits, bestLength, bestDistance);
            // Positions inside the match are indexed too, so that later matches can start there.
            for (int i = 0; i < bestLength; ++i) insert(pos + i);
            pos += bestLength;
        } else {
            WriteFixedSymbol(bits, data[pos]);
            insert(pos);
            ++pos;
        }
    }
    WriteFixedSymbol(bits, 256);  // end of block
    bits.Flush();
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& body) {
    PutBig32(out, static_cast<uint32_t>(body.size()));
    // The CRC covers the type and the body but not the length, so its start is noted after the
    // length is written.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// Paths are UTF-8; Windows opens them through the wide call so that any
// character works whatever the ANSI code page is.
FILE* OpenForWriting(const std::string& path) {
#ifdef _WIN32
    // With -1 as the length, n counts the terminating null; invalid UTF-8 gives 0 and the open
    // fails.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
    if (n <= 0) return nullptr;
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, &wide[0], n);
    return _wfopen(wide.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& table = CrcTable();
    // The complement here undoes the one on return, so an earlier result can be passed back in to
    // continue over more data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    constexpr uint32_t kMod = 65521;
    // The low half is the running byte sum, the high half the sum of those sums. The single byte
    // 97 from the start value 1 gives a = 98 and b = 98, so 0x00620062.
    uint32_t a = adler & 0xFFFF;
    uint32_t b = adler >> 16;
    while (size > 0) {
        // 5552 bytes keep the sums below 2^32 before the modulo.
        const size_t n = std::min<size_t>(size, 5552);
        for (size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= kMod;
        b %= kMod;
        data += n;
        size -= n;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out = {0x78, 0x01};  // 32K window, deflate; 0x7801 % 31 == 0
    Deflate(data, size, out);
    // The checksum is taken over the uncompressed bytes and stored high byte first.
    PutBig32(out, Adler32(data, size));
    return out;
}

std::vector<uint8_t> EncodePng(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    const size_t stride = static_cast<size_t>(image.width) * 3;
    // The buffer must hold exactly stride * height bytes. A 2 by 2 image has stride 6 and needs
    // 12; with 13 the quotient is still 2, and only the remainder test rejects it.
    if (stride / 3 != static_cast<size_t>(image.width) ||
        image.pixels.size() / stride != static_cast<size_t>(image.height) ||
        image.pixels.size() % stride != 0 ||
        static_cast<uint64_t>(image.width) > std::numeric_limits<int32_t>::max())
        return {};

    // Every row starts with filter type 0 (none).
    std::vector<uint8_t> raw;
    // One extra byte per row for the filter type: a 2 by 2 image takes 14 bytes.
    raw.reserve((stride + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const uint8_t* row = image.pixels.data() + stride * y;
        raw.insert(raw.end(), row, row + stride);
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(image.width));
    PutBig32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filters, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibCompress(raw.data(), raw.size()));
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePngFile(const RgbImage& image, const std::string& path) {
    const std::vector<uint8_t> png = EncodePng(image);
    if (png.empty()) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(OpenForWriting(path), &std::fclose);
    if (!file) return false;
    if (std::fwrite(png.data(), 1, png.size(), file.get()) != png.size()) return false;
    // Buffered data may reach the disk only at close, so the file is closed by hand and the result
    // checked. release() keeps the deleter from closing it a second time.
    return std::fclose(file.release()) == 0;
}
