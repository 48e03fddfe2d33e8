/*
 * Decodes a PNG file into plain RGB rows with a small inflate of its own, so that a test can check
 * written images independently of the encoder. The chunk walk verifies each checksum and joins the
 * IDAT bodies, the zlib layer checks its header and trailer around the inflated data, and the row
 * filters are undone last. The bit reader carries the position through all deflate blocks, and the
 * output vector doubles as the window that back references copy from. Each step returns false at
 * the first problem and leaves a short reason in `error`, so results count only when true comes
 * back.
 */
#include "tests/support/png_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

uint32_t Big32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Bitwise CRC-32, deliberately not table-driven like the encoder's.
uint32_t SlowCrc32(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The sums start at a = 1, b = 0, so empty data gives 1. For the single byte 5, a becomes 6 and b
// becomes 6, which gives 0x00060006.
uint32_t SlowAdler32(const std::vector<uint8_t>& data) {
    uint64_t a = 1, b = 0;
    for (uint8_t c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return static_cast<uint32_t>((b << 16) | a);
}

// Reads bits from the lowest of each byte upwards, as deflate packs them. The position counts bits
// from the start of the data.
class BitReader {
public:
    BitReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // The first bit read becomes the lowest bit of the value. A count of 0 succeeds with the value
    // 0, which the length and distance symbols without extra bits rely on. Running out of data
    // returns false.
    bool Bits(int count, uint32_t& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_pos >= m_size * 8) return false;
            value |= ((m_data[m_pos / 8] >> (m_pos % 8)) & 1u) << i;
            ++m_pos;
        }
        return true;
    }
    // Rounds up to the next whole byte: position 3 becomes 8, and 8 stays 8.
    void AlignToByte() { m_pos = (m_pos + 7) / 8 * 8; }
    size_t BytePos() const { return m_pos / 8; }
    void SkipBytes(size_t n) { m_pos += n * 8; }
    const uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Canonical Huffman decoding table (RFC 1951, 3.2.2): counts per length and
// symbols sorted by code.
struct Huffman {
    int counts[16] = {};
    std::vector<int> symbols;
    bool Build(const int* lengths, int n) {
        std::memset(counts, 0, sizeof counts);
        for (int i = 0; i < n; ++i) ++counts[lengths[i]];
        // Length 0 means that the symbol is not used. Were these counted, the offsets of all real
        // lengths would be shifted.
        counts[0] = 0;
        int offsets[16] = {};
        // offsets[len] is where the symbols of that length begin in the sorted list. The fill
        // below advances it, so symbols of equal length stay in ascending order, which canonical
        // codes require.
        for (int len = 1; len < 16; ++len) offsets[len] = offsets[len - 1] + counts[len - 1];
        symbols.assign(n, 0);
        for (int i = 0; i < n; ++i)
            if (lengths[i] != 0) symbols[offsets[lengths[i]]++] = i;
        return true;
    }
    // Huffman codes arrive highest bit first, so the code grows one bit at a time; `first` is the
    // lowest code of the current length and `index` the place of its symbol. With lengths 1, 2, 2
    // the bits 1, 0 go like this: code 1 is past the single code of length 1, then `first` is 2,
    // `index` is 1, the code is 2, and symbols[1] is the result. No match within 15 bits returns
    // false.
    bool Decode(BitReader& in, int& symbol) const {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            uint32_t bit;
            if (!in.Bits(1, bit)) return false;
            code |= static_cast<int>(bit);
            const int count = counts[len];
            if (code - count < first) {
                symbol = symbols[index + (code - first)];
                return true;
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return false;
    }
};

const int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Decodes symbols until the end marker 256. Below 256 a symbol is a byte to output; above it
// starts a back reference made of a length and a distance. The comma in the returns sets the
// reason and yields false.
bool InflateBlock(BitReader& in, const Huffman& lit, const Huffman& dist, std::vector<uint8_t>& out,
                  std::string& error) {
    for (;;) {
        int sym;
        if (!lit.Decode(in, sym)) return error = "bad literal code", false;
        if (sym < 256) {
            out.push_back(static_cast<uint8_t>(sym));
        } else if (sym == 256) {
            return true;
        } else {
            sym -= 257;
            if (sym >= 29) return error = "bad length symbol", false;
            uint32_t extra;
            if (!in.Bits(kLengthExtra[sym], extra)) return error = "truncated", false;
            // Symbol 265 has index 8: base 11 and one extra bit, so the length is 11 or 12.
            const int length = kLengthBase[sym] + static_cast<int>(extra);
            int dsym;
            if (!dist.Decode(in, dsym) || dsym >= 30) return error = "bad distance code", false;
            if (!in.Bits(kDistExtra[dsym], extra)) return error = "truncated", false;
            const size_t distance = kDistBase[dsym] + extra;
            // A distance equal to the output's size is still valid and points at its first byte.
            if (distance > out.size()) return error = "distance before start", false;
            // Copied byte by byte because source and target may overlap: distance 1 with length 5
            // repeats the last byte five times.
            for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
        }
    }
}

// Blocks follow each other without a gap until one with the final bit has been decoded. All of
// them append to the same output, so a back reference may reach into an earlier block.
bool Inflate(BitReader& in, std::vector<uint8_t>& out, std::string& error) {
    uint32_t final = 0;
    do {
        uint32_t type;
        if (!in.Bits(1, final) || !in.Bits(2, type)) return error = "truncated", false;
        if (type == 0) {
            // A stored block's length field starts on a byte boundary, so the rest of the current
            // byte is dropped.
            in.AlignToByte();
            const size_t at = in.BytePos();
            if (at + 4 > in.Size()) return error = "truncated stored block", false;
            const uint8_t* p = in.Data() + at;
            const unsigned len = p[0] | (p[1] << 8);
            const unsigned nlen = p[2] | (p[3] << 8);
            // The second field is the complement of the first: a length of 5 comes with 0xFFFA.
            if ((len ^ 0xFFFFu) != nlen) return error = "stored length check", false;
            if (at + 4 + len > in.Size()) return error = "truncated stored block", false;
            out.insert(out.end(), p + 4, p + 4 + len);
            in.SkipBytes(4 + len);
        } else if (type == 1) {
            // All 288 lengths are needed although symbols 286 and 287 are refused when decoded:
            // leaving them out would change the number of 8-bit codes and move every 9-bit code.
            int lengths[288];
            for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
            int dlengths[30];
            for (int& l : dlengths) l = 5;
            Huffman lit, dist;
            lit.Build(lengths, 288);
            dist.Build(dlengths, 30);
            if (!InflateBlock(in, lit, dist, out, error)) return false;
        } else if (type == 2) {
            uint32_t hlit, hdist, hclen;
            if (!in.Bits(5, hlit) || !in.Bits(5, hdist) || !in.Bits(4, hclen))
                return error = "truncated", false;
            static const int order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                          11, 4,  12, 3, 13, 2, 14, 1, 15};
            int clen[19] = {};
            // The lengths come in this fixed order, and those not sent stay 0, meaning unused.
            for (uint32_t i = 0; i < hclen + 4; ++i) {
                uint32_t v;
                if (!in.Bits(3, v)) return error = "truncated", false;
                clen[order[i]] = static_cast<int>(v);
            }
            Huffman codeLengths;
            codeLengths.Build(clen, 19);
            // Literal and distance lengths form one run, since a repeat may cross from the first
            // table into the second. The run is split only once it is complete.
            const int total = static_cast<int>(hlit + 257 + hdist + 1);
            std::vector<int> lengths(total, 0);
            for (int i = 0; i < total;) {
                int sym;
                if (!codeLengths.Decode(in, sym)) return error = "bad code length", false;
                uint32_t rep;
                if (sym < 16) {
                    lengths[i++] = sym;
                } else if (sym == 16) {
                    // Symbol 16 repeats the previous length 3 to 6 times, so it cannot come first.
                    if (i == 0 || !in.Bits(2, rep)) return error = "bad repeat", false;
                    for (uint32_t k = 0; k < rep + 3 && i < total; ++k, ++i)
                        lengths[i] = lengths[i - 1];
                } else {
                    // Symbol 17 stands for 3 to 10 zeros and symbol 18 for 11 to 138.
                    if (!in.Bits(sym == 17 ? 3 : 7, rep)) return error = "truncated", false;
                    for (uint32_t k = 0; k < rep + (sym == 17 ? 3 : 11) && i < total; ++k, ++i)
                        lengths[i] = 0;
                }
            }
            Huffman lit, dist;
            lit.Build(lengths.data(), static_cast<int>(hlit + 257));
            dist.Build(lengths.data() + hlit + 257, static_cast<int>(hdist + 1));
            if (!InflateBlock(in, lit, dist, out, error)) return false;
        } else {
            return error = "reserved block type", false;
        }
    } while (!final);
    return true;
}

}  // namespace

bool ZlibInflate(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out,
                 std::string& error) {
    out.clear();
    if (stream.size() < 6) return error = "zlib stream too short", false;
    // The method must be deflate, the two bytes read as one number must be a multiple of 31
    // (0x789C is 30876, or 996 * 31), and a preset dictionary is refused.
    if ((stream[0] & 0x0F) != 8 || ((stream[0] << 8) | stream[1]) % 31 != 0 || (stream[1] & 0x20))
        return error = "bad zlib header", false;
    // Two header bytes and four checksum bytes are not deflate data. The size check above keeps
    // this subtraction from wrapping.
    BitReader in(stream.data() + 2, stream.size() - 6);
    if (!Inflate(in, out, error)) return false;
    if (Big32(stream.data() + stream.size() - 4) != SlowAdler32(out))
        return error = "Adler-32 mismatch", false;
    return true;
}

bool DecodePng(const std::vector<uint8_t>& file, DecodedPng& png, std::string& error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0)
        return error = "no PNG signature", false;
    std::vector<uint8_t> idat;
    bool sawHeader = false, sawEnd = false;
    size_t pos = 8;
    while (pos < file.size() && !sawEnd) {
        // Twelve bytes are the least a chunk takes: length, type and CRC, four each. With that
        // assured, the subtraction in the next check cannot wrap, however large the stated length
        // is.
        if (pos + 12 > file.size()) return error = "truncated chunk", false;
        const uint32_t length = Big32(&file[pos]);
        if (length > file.size() - pos - 12) return error = "chunk past end", false;
        const std::string type(reinterpret_cast<const char*>(&file[pos + 4]), 4);
        const uint8_t* body = &file[pos + 8];
        // The CRC covers the type and the body but not the length field. Chunks of other types are
        // verified here too and then skipped.
        if (Big32(body + length) != SlowCrc32(&file[pos + 4], length + 4))
            return error = "CRC mismatch in " + type, false;
        if (type == "IHDR") {
            if (length != 13) return error = "bad IHDR", false;
            png.width = static_cast<int>(Big32(body));
            png.height = static_cast<int>(Big32(body + 4));
            png.bitDepth = body[8];
            png.colorType = body[9];
            if (body[10] != 0 || body[11] != 0 || body[12] != 0)
                return error = "unsupported compression, filter or interlace", false;
            sawHeader = true;
        } else if (type == "IDAT") {
            if (!sawHeader) return error = "IDAT before IHDR", false;
            // One zlib stream may be spread over several IDAT chunks, so the bodies are joined
            // before inflating.
            idat.insert(idat.end(), body, body + length);
        } else if (type == "IEND") {
            sawEnd = true;
        }
        pos += 12 + length;
    }
    if (!sawHeader || !sawEnd) return error = "missing IHDR or IEND", false;
    if (png.bitDepth != 8 || png.colorType != 2) return error = "not 8-bit RGB", false;
    // A width or height that turned negative in the conversion to int is caught here, and the
    // upper limit of 16384 keeps the size products below small.
    if (png.width <= 0 || png.height <= 0 || png.width > 1 << 14 || png.height > 1 << 14)
        return error = "bad size", false;
    std::vector<uint8_t> raw;
    if (!ZlibInflate(idat, raw, error)) return false;
    const size_t stride = static_cast<size_t>(png.width) * 3;
    // Each row has one filter byte before its pixels: a 2 x 2 image needs (6 + 1) * 2 = 14 bytes.
    if (raw.size() != (stride + 1) * png.height) return error = "wrong pixel data size", false;
    png.rgb.assign(stride * png.height, 0);
    for (int y = 0; y < png.height; ++y) {
        const uint8_t filter = raw[(stride + 1) * y];
        const uint8_t* src = &raw[(stride + 1) * y + 1];
        uint8_t* row = &png.rgb[stride * y];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t x = 0; x < stride; ++x) {
            // The neighbours are bytes already restored: a is the same channel one pixel to the
            // left, b the byte above, c the one above a. Outside the image they count as 0.
            const int a = x >= 3 ? row[x - 3] : 0;
            const int b = up ? up[x] : 0;
            const int c = (up && x >= 3) ? up[x - 3] : 0;
            int predictor = 0;
            switch (filter) {
                case 0:
                    predictor = 0;
                    break;
                case 1:
                    predictor = a;
                    break;
                case 2:
                    predictor = b;
                    break;
                case 3:
                    predictor = (a + b) / 2;
                    break;
                case 4: {
                    // The neighbour closest to a + b - c wins, with ties going to a, then b. For a
                    // = 10, b = 20, c = 12, p is 18, the distances are 8, 2 and 6, and b is taken.
                    const int p = a + b - c;
                    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default:
                    return error = "bad filter type", false;
            }
            // The sum wraps at 256: 250 plus a predictor of 10 gives 4.
            row[x] = static_cast<uint8_t>(src[x] + predictor);
        }
    }
    return true;
}

// A file that cannot be opened gives an empty result, just as an empty file does; DecodePng then
// reports a missing signature.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    std::vector<uint8_t> bytes;
    if (!file) return bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    return bytes;
}
