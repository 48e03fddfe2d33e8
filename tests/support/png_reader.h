// A PNG reader for tests: checks the signature, every chunk's CRC and the
// zlib checksum, inflates stored, fixed and dynamic deflate blocks, and undoes
// the row filters of 8-bit RGB images. Written apart from the encoder, so
// that a round trip through both checks the encoder against the formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedPng {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, rows from the top
};

// Inflates a zlib stream; false (and `error` set) when it is malformed.
bool ZlibInflate(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out, std::string& error);

// Decodes an 8-bit RGB PNG; false (and `error` set) on any fault.
bool DecodePng(const std::vector<uint8_t>& file, DecodedPng& png, std::string& error);

// The PNG's bytes from a file; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
