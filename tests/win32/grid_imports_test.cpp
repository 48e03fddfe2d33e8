// quillmark.dll beside the host's own VEKCtrl.dll: the module's import table
// names from the grid library only what the host's library promises (read
// from the built file's PE import table), and the extension table it looks
// up at run time is found in our library and refused when it is not whole.
#include <windows.h>
// The demangler of the C++ runtime.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "listview/grid_extension_lookup.h"
#include "vekctrl/grid_library.h"

namespace {

// What the host's library promises, by the names the compiler gives them
// (parameter lists aside).
const std::set<std::string> kPromised = {
    "CreateGridCustomScrollFrame",
    "CreateGridInFrame",
    "DeleteGrid",
    "DeleteGridCustomScrollFrame",
    "CGridCtrl::SetGridLines",
    "CGridCtrl::SetFixedRowCount",
    "CGridCtrl::SetFixedColumnCount",
    "CGridCtrl::DeleteNonFixedRows",
    "CGridCtrl::SelectRows",
    "VList::SetFixedTextColor",
    "VList::SetGridBkColor",
    "VList::SetGridLineColor",
    "VList::SetFixedRowBkColor",
    "VList::SetSelBKColor",
    "VList::SetArrowColor",
    "VList::SetAlternationNoFixedCellClr",
    "VList::SetFixedTextFont",
    "VList::Clean",
    "VList::InsertHead",
    "VList::SetCellData",
    "VList::GetListData",
    "IGridCustomScrollFrame::SetFrameBkColor",
    "GridCustomScrollFrame::SetFrameBkColor",
    "GridCustomScrollFrame::SetFrameLightBkColor",
    // The run-time type cast from the interface to the window class.
    "typeinfo for IGridCustomScrollFrame",
    "typeinfo for GridCustomScrollFrame",
};

std::string Demangled(const std::string& name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !plain) return name;
    std::string text = plain;
    std::free(plain);
    const size_t params = text.find('(');
    if (params != std::string::npos) text.resize(params);
    return text;
}

// The PE image's bytes, read as laid out in the file.
class PeFile {
public:
    explicit PeFile(const char* path) {
        std::ifstream in(path, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Loaded() const { return m_bytes.size() > sizeof(IMAGE_DOS_HEADER); }

    // The names imported by name from `dll` (case aside); `found` says
    // whether the table names the DLL at all.
    std::vector<std::string> ImportsFrom(const char* dll, bool& found) const {
        found = false;
        std::vector<std::string> names;
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return names;
        const auto* nt = At<IMAGE_NT_HEADERS32>(static_cast<size_t>(dos->e_lfanew));
        if (!nt || nt->Signature != IMAGE_NT_SIGNATURE) return names;
        m_nt = nt;
        const IMAGE_DATA_DIRECTORY& dir =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (size_t at = Offset(dir.VirtualAddress);; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
            const auto* desc = At<IMAGE_IMPORT_DESCRIPTOR>(at);
            if (!desc || desc->Name == 0) break;
            const char* name = Text(desc->Name);
            if (!name || lstrcmpiA(name, dll) != 0) continue;
            found = true;
            const DWORD thunks =
                desc->OriginalFirstThunk ? desc->OriginalFirstThunk : desc->FirstThunk;
            for (size_t t = Offset(thunks);; t += sizeof(IMAGE_THUNK_DATA32)) {
                const auto* thunk = At<IMAGE_THUNK_DATA32>(t);
                if (!thunk || thunk->u1.AddressOfData == 0) break;
                if (thunk->u1.Ordinal & IMAGE_ORDINAL_FLAG32) {
                    names.push_back("<ordinal>");
                    continue;
                }
                const char* imported = Text(thunk->u1.AddressOfData + 2);  // after the hint
                names.push_back(imported ? imported : "<unreadable>");
            }
        }
        return names;
    }

private:
    template <typename T>
    const T* At(size_t offset) const {
        if (offset == kNowhere || offset > m_bytes.size() || m_bytes.size() - offset < sizeof(T))
            return nullptr;
        return reinterpret_cast<const T*>(m_bytes.data() + offset);
    }
    static constexpr size_t kNowhere = static_cast<size_t>(-1);
    // The file offset of a relative virtual address; kNowhere outside every
    // section.
    size_t Offset(DWORD rva) const {
        if (!m_nt) return kNowhere;
        const auto* first = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
            reinterpret_cast<const char*>(&m_nt->OptionalHeader) +
            m_nt->FileHeader.SizeOfOptionalHeader);
        for (WORD k = 0; k < m_nt->FileHeader.NumberOfSections; ++k) {
            const IMAGE_SECTION_HEADER& s = first[k];
            const DWORD size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + size)
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        return kNowhere;
    }
    const char* Text(DWORD rva) const {
        const size_t at = Offset(rva);
        if (at >= m_bytes.size()) return nullptr;
        const void* end = std::memchr(m_bytes.data() + at, '\0', m_bytes.size() - at);
        return end ? m_bytes.data() + at : nullptr;
    }

    std::vector<char> m_bytes;
    mutable const IMAGE_NT_HEADERS32* m_nt = nullptr;
};

TEST(GridImports, TheModuleImportsOnlyWhatTheHostsLibraryPromises) {
    const PeFile module("quillmark.dll");
    ASSERT_TRUE(module.Loaded());
    bool found = false;
    const std::vector<std::string> imports = module.ImportsFrom("VEKCtrl.dll", found);
    ASSERT_TRUE(found);
    ASSERT_FALSE(imports.empty());
    std::set<std::string> seen;
    for (const std::string& raw : imports) {
        const std::string name = Demangled(raw);
        EXPECT_EQ(kPromised.count(name), 1u) << "not promised: " << name << " (" << raw << ")";
        seen.insert(name);
    }
    // The reader reads: the factories are there.
    EXPECT_EQ(seen.count("CreateGridInFrame"), 1u);
    EXPECT_EQ(seen.count("VList::SetCellData"), 1u);
    // Nothing reaches the extension by import.
    EXPECT_EQ(seen.count(kGridExtensionExport), 0u);
}

TEST(GridImports, OurLibraryHandsOutItsExtension) {
    const GridExtension* table = FindGridExtension();
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->cbSize, sizeof(GridExtension));
    EXPECT_GE(table->version, kGridExtensionVersion);
}

// A table not whole is not taken: the module falls back as beside a library
// without one.
struct TableCase {
    const char* what;
    void (*spoil)(GridExtension&);
    bool taken;
};

TEST(GridImports, OnlyAWholeTableIsTaken) {
    const GridExtension* ours = FindGridExtension();
    ASSERT_NE(ours, nullptr);
    const TableCase cases[] = {
        {"as handed out", [](GridExtension&) {}, true},
        {"a later version, larger", [](GridExtension& t) { t.version = 7; }, true},
        {"too small", [](GridExtension& t) { t.cbSize = sizeof(GridExtension) - 4; }, false},
        {"size zero", [](GridExtension& t) { t.cbSize = 0; }, false},
        {"version zero", [](GridExtension& t) { t.version = 0; }, false},
        {"no selected row", [](GridExtension& t) { t.selectedRow = nullptr; }, false},
        {"no highlight", [](GridExtension& t) { t.highlightAllRows = nullptr; }, false},
        {"no widths", [](GridExtension& t) { t.columnWidth = nullptr; }, false},
        {"no hit test", [](GridExtension& t) { t.dataRowAt = nullptr; }, false},
        {"no row rectangle", [](GridExtension& t) { t.dataRowRect = nullptr; }, false},
    };
    for (const TableCase& c : cases) {
        GridExtension table = *ours;
        c.spoil(table);
        EXPECT_EQ(CheckedGridExtension(&table) != nullptr, c.taken) << c.what;
    }
    EXPECT_EQ(CheckedGridExtension(nullptr), nullptr);
}

}  // namespace
