// quillhost.exe as built: its image says it is large-address-aware, so the
// module's runs in it get the address space beyond 2 GB.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(TerminalImage, IsLinkedLargeAddressAware) {
    // The test runs in the folder of the build's programs.
    std::ifstream file("quillhost.exe", std::ios::binary);
    ASSERT_TRUE(file) << "quillhost.exe not found beside the test";
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    IMAGE_DOS_HEADER dos{};
    ASSERT_GE(bytes.size(), sizeof dos);
    std::memcpy(&dos, bytes.data(), sizeof dos);
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    const size_t at = static_cast<size_t>(dos.e_lfanew);
    ASSERT_LE(at + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER), bytes.size());
    DWORD signature = 0;
    std::memcpy(&signature, bytes.data() + at, sizeof signature);
    ASSERT_EQ(signature, static_cast<DWORD>(IMAGE_NT_SIGNATURE));
    IMAGE_FILE_HEADER header{};
    std::memcpy(&header, bytes.data() + at + sizeof signature, sizeof header);
    EXPECT_EQ(header.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_NE(header.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE, 0);
}

}  // namespace
