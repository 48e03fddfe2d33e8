/*
 * Checks the PNG encoder from the bottom up: checksums first, then the zlib stream, then whole
 * images in memory and on disk. Small generators supply repeatable input, from flat runs to noise,
 * so a failing case can be run again with the same bytes. The compressor's output is read back by
 * a separate test reader, which is itself first held against known streams. Images take the same
 * path, from Gradient through EncodePng to DecodePng, and must come back with equal size and
 * pixels.
 */
#include "host/terminal/png_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Two digits make one byte, so "7801" gives 0x78 and 0x01; a last digit without a partner is
// dropped.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Pseudo-random letters with a skewed distribution; the same generator made
// the input of the reference stream below.
std::vector<uint8_t> SkewedLetters(int n) {
    uint32_t x = 12345;
    std::vector<uint8_t> out;
    for (int i = 0; i < n; ++i) {
        // Unsigned wrap-around is well defined, and the mask keeps 31 bits of state, so the
        // sequence is the same on every platform.
        x = (x * 1103515245u + 12345u) & 0x7fffffffu;
        // The index comes from the high bits because the low bits of such a generator repeat after
        // a short period. Of the 11 slots 'e' holds four and 'f' two, which gives the skew.
        out.push_back(static_cast<uint8_t>("abcdeeeeffg"[(x >> 16) % 11]));
    }
    return out;
}

std::vector<uint8_t> NoiseBytes(size_t n, uint32_t seed) {
    std::vector<uint8_t> out(n);
    for (auto& b : out) {
        // A xorshift step: a seed of 0 would stay 0 and give only zero bytes, so callers pass a
        // nonzero one.
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        b = static_cast<uint8_t>(seed);
    }
    return out;
}

TEST(Checksums, MatchTheStandardCheckValues) {
    const auto digits = Bytes("123456789");
    EXPECT_EQ(Crc32(digits.data(), digits.size()), 0xCBF43926u);
    const auto word = Bytes("Wikipedia");
    EXPECT_EQ(Adler32(word.data(), word.size()), 0x11E60398u);
    // No bytes leave the start values, 0 for CRC-32 and 1 for Adler-32, which the split test below
    // relies on when its first piece is empty.
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
    EXPECT_EQ(Adler32(nullptr, 0), 1u);
}

class ChecksumSplit : public ::testing::TestWithParam<size_t> {};

// Continuing a checksum over two pieces gives the checksum of the whole.
TEST_P(ChecksumSplit, ContinuesAcrossPieces) {
    const auto data = NoiseBytes(20000, 7);
    const size_t cut = GetParam();
    // The checksum of the first piece goes in as the third argument, the running value to continue
    // from.
    EXPECT_EQ(Crc32(data.data() + cut, data.size() - cut, Crc32(data.data(), cut)),
              Crc32(data.data(), data.size()));
    EXPECT_EQ(Adler32(data.data() + cut, data.size() - cut, Adler32(data.data(), cut)),
              Adler32(data.data(), data.size()));
}
// An Adler-32 loop can add at most 5552 bytes in 32 bits before it must reduce, so the cuts lie on
// and beside that block size. 0 makes the first piece empty, and 19999 leaves one byte for the
// second.
INSTANTIATE_TEST_SUITE_P(Cuts, ChecksumSplit, ::testing::Values(0, 1, 5551, 5552, 5553, 19999));

// Long runs of 0xFF drive both sums to their largest values, where a missed
// modulo overflows 32 bits.
TEST(Checksums, Adler32StaysExactOnLongRunsOfHighBytes) {
    const std::vector<uint8_t> data(1 << 20, 0xFF);
    uint64_t a = 1, b = 0;
    for (uint8_t c : data) {
        // The reference reduces after each byte in 64-bit sums, slow but with no chance to
        // overflow.
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Adler32(data.data(), data.size()), static_cast<uint32_t>((b << 16) | a));
}

// The reader is checked on streams that zlib itself wrote, so that the round
// trips below test the encoder against the format and not against itself.
TEST(PngReader, InflatesStreamsWrittenByZlib) {
    struct Case {
        const char* hex;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"7801011100eeff73746f72656420626c6f636b20746573743c2a069d", Bytes("stored block test")},
        {"789ccb48cdc9c957c8402701680308b1", Bytes("hello hello hello hello")},
        {"78da2d908b11c44008426bf503f6df411e7b379924ae0b02aa54964a5a75ad7c14b6fba6e4b18ed6"
         "8d745706688fb64b67f5292fcd5b4d6ba93493bf1f94ba7398ba3da6e801185011724d358d168dc8"
         "baa17951e8015b01460f40a62d580ba6dc78eae68b6dbcc10b1d5f8cbfc0ea613b772048b4d1e9d7"
         "443d5504de65e6341edbc526a06ebf9c2f2a6b9964d19fecbd3a77238fc575041c4966d4b3170e86"
         "1298e6854b24b69ce4977377ec29806c3ec2fa6decde0a89386267dc26b477ca45943cab172da299"
         "39cffdc4357cb6b8b76f6bcf2fc5ea8508507b1a04ea3e2f29c447",
         SkewedLetters(500)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        ASSERT_TRUE(ZlibInflate(FromHex(c.hex), out, error)) << error;
        EXPECT_EQ(out, c.expected);
    }
}

TEST(PngReader, RejectsADamagedChecksum) {
    auto stream = FromHex("789ccb48cdc9c957c8402701680308b1");
    // A zlib stream ends with the Adler-32 of its data, so this flips one bit of the checksum and
    // leaves the compressed data intact: only the comparison can refuse it.
    stream.back() ^= 1;
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(ZlibInflate(stream, out, error));
}

struct DeflateCase {
    // Becomes the last part of the test's name, so it must be unique and hold letters, digits or
    // underscores only.
    const char* name;
    std::vector<uint8_t> data;
};

std::vector<uint8_t> FarRepeat() {
    // The same 600 bytes 40000 bytes apart: beyond the 32 KiB window, so a
    // match must not reach back that far.
    auto data = NoiseBytes(600, 3);
    const auto gap = NoiseBytes(40000, 4);
    // Taken before data grows, so it holds just the first 600 bytes; appended after the gap, it
    // starts at offset 40600.
    auto copy = data;
    data.insert(data.end(), gap.begin(), gap.end());
    data.insert(data.end(), copy.begin(), copy.end());
    return data;
}

std::vector<uint8_t> NearRepeat() {
    auto data = NoiseBytes(300, 5);
    for (int i = 0; i < 120; ++i) data.insert(data.end(), data.end() - 300, data.end() - 1);
    return data;
}

class DeflateRoundTrip : public ::testing::TestWithParam<DeflateCase> {};

TEST_P(DeflateRoundTrip, InflatesToTheInput) {
    const auto& data = GetParam().data;
    const auto stream = ZlibCompress(data.data(), data.size());
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(ZlibInflate(stream, out, error)) << error;
    EXPECT_EQ(out, data);
}

// A deflate match covers at most 258 bytes and a stored block 65535, so LongRun needs many matches
// in a row and Noise is too long for a single stored block.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DeflateRoundTrip,
    ::testing::Values(DeflateCase{"Empty", {}}, DeflateCase{"OneByte", {0x42}},
                      DeflateCase{"TwoBytes", {0xFF, 0x00}},
                      DeflateCase{"LongRun", std::vector<uint8_t>(100000, 0xAB)},
                      DeflateCase{"Noise", NoiseBytes(70000, 11)},
                      DeflateCase{"Letters", SkewedLetters(20000)},
                      DeflateCase{"FarRepeat", FarRepeat()},
                      DeflateCase{"NearRepeat", NearRepeat()},
                      DeflateCase{"AllBytes",
                                  [] {
                                      std::vector<uint8_t> v;
                                      // The second and third rounds repeat the first at distance
                                      // 256, while each byte value occurs at least once.
                                      for (int r = 0; r < 3; ++r)
                                          for (int i = 0; i < 256; ++i) v.push_back(i);
                                      return v;
                                  }()}),
    [](const ::testing::TestParamInfo<DeflateCase>& info) { return info.param.name; });

// Screenshots are mostly flat colour: the matcher must make them small.
TEST(Deflate, CompressesRepetitiveData) {
    const std::vector<uint8_t> flat(300000, 0x10);
    // The limit is 300000 / 50 = 6000 bytes for the flat run, and 37500 of 50000 for the letters
    // below.
    EXPECT_LT(ZlibCompress(flat.data(), flat.size()).size(), flat.size() / 50);
    const auto letters = SkewedLetters(50000);
    EXPECT_LT(ZlibCompress(letters.data(), letters.size()).size(), letters.size() * 3 / 4);
}

RgbImage Gradient(int w, int h) {
    RgbImage image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The divisor is held at 1 or more, since a width or height of 1 would otherwise
            // divide by zero. At width 257, x = 128 gives 128 * 255 / 256 = 127.
            image.pixels.push_back(static_cast<uint8_t>(x * 255 / std::max(1, w - 1)));
            image.pixels.push_back(static_cast<uint8_t>(y * 255 / std::max(1, h - 1)));
            image.pixels.push_back(static_cast<uint8_t>((x ^ y) & 0xFF));
        }
    return image;
}

class PngRoundTrip : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    const RgbImage image = Gradient(GetParam().first, GetParam().second);
    DecodedPng png;
    std::string error;
    ASSERT_TRUE(DecodePng(EncodePng(image), png, error)) << error;
    EXPECT_EQ(png.width, image.width);
    EXPECT_EQ(png.height, image.height);
    EXPECT_EQ(png.rgb, image.pixels);
}
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(std::make_pair(1, 1), std::make_pair(3, 2),
                                           std::make_pair(640, 1), std::make_pair(1, 300),
                                           std::make_pair(257, 129)));

TEST(EncodePng, RefusesImagesWhosePixelsDoNotMatchTheirSize) {
    RgbImage image = Gradient(4, 4);
    // A 4 by 4 image needs 4 * 4 * 3 = 48 bytes: here 47 are left, and with the height set to 5
    // below 48 stand where 60 are needed.
    image.pixels.pop_back();
    EXPECT_TRUE(EncodePng(image).empty());
    image = Gradient(4, 4);
    image.height = 5;
    EXPECT_TRUE(EncodePng(image).empty());
    RgbImage empty;
    EXPECT_TRUE(EncodePng(empty).empty());
    RgbImage negative = Gradient(2, 2);
    // The product -2 * -2 * 3 = 12 equals the 12 bytes present, so comparing sizes alone would
    // accept this image; the signs must be checked too.
    negative.width = -2;
    negative.height = -2;
    EXPECT_TRUE(EncodePng(negative).empty());
}

TEST(WritePngFile, WritesAFileThatDecodes) {
    const std::string path = ::testing::TempDir() + "quill_png_writer_test.png";
    const RgbImage image = Gradient(33, 17);
    ASSERT_TRUE(WritePngFile(image, path));
    DecodedPng png;
    std::string error;
    ASSERT_TRUE(DecodePng(ReadFileBytes(path), png, error)) << error;
    EXPECT_EQ(png.rgb, image.pixels);
    std::remove(path.c_str());
    // The parent directory does not exist, so the file cannot be opened and the writer must report
    // it by its result.
    EXPECT_FALSE(WritePngFile(image, ::testing::TempDir() + "no-such-dir/x/y.png"));
}

}  // namespace
