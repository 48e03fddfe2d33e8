// A small PNG encoder for screenshots: 8-bit RGB, one IDAT chunk, zlib data
// compressed with fixed-Huffman deflate. Portable: no <windows.h>, no zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// CRC-32 (ISO 3309, as used by PNG chunks and gzip) of `size` bytes,
// continuing from `crc` (0 to start).
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// Adler-32 (RFC 1950) of `size` bytes, continuing from `adler` (1 to start).
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

// A zlib stream (RFC 1950) holding `size` bytes, deflated (RFC 1951) with
// the fixed Huffman codes and a hash-chain match search.
std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size);

// An RGB image: width * height pixels, 3 bytes each (red, green, blue), rows
// from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The bytes of a PNG file with the image, or an empty vector when the image
// is empty or its pixel buffer does not match its size.
std::vector<uint8_t> EncodePng(const RgbImage& image);

// Writes the PNG of the image to a file; false when encoding or writing fails.
bool WritePngFile(const RgbImage& image, const std::string& path);
