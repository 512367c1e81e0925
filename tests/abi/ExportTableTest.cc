// The library's binary as the platform's loader reads it, parsed here from
// the file itself: what it exports, and what it imports from the engine
// library.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <elf.h>
#endif

namespace webtest {
namespace {

class Image {
 public:
  explicit Image(const char* path) {
    std::ifstream file(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  bool Empty() const { return bytes_.empty(); }

  // The record of type T at `offset`, if the file holds all of it.
  template <typename T>
  std::optional<T> At(size_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, bytes_.data() + offset, sizeof(T));
    return value;
  }
  // The NUL-terminated text at `offset`; empty when it runs off the file.
  std::string TextAt(size_t offset) const {
    if (offset >= bytes_.size()) return "";
    const char* begin = bytes_.data() + offset;
    const void* nul = std::memchr(begin, 0, bytes_.size() - offset);
    return nul ? std::string(begin, static_cast<const char*>(nul)) : "";
  }

 private:
  std::vector<char> bytes_;
};

// A function the library imports from libcef: a C++ function by its
// mangled name, named here by its qualified name, or a C function.
struct Import {
  std::string name;
  bool cpp;
  bool operator==(const Import&) const = default;
  bool operator<(const Import& o) const { return name < o.name; }
};

void PrintTo(const Import& i, std::ostream* os) { *os << (i.cpp ? "C++ " : "C ") << i.name; }

// Exactly what the library takes from the engine library: the engine's C++
// functions, which only this project's libcef exports (the engine's own
// exports C functions), and the string conversions, which are C functions
// of both.
const std::vector<Import> kLibcefImports = {
    {"CefBrowserHost::CreateBrowser", true},
    {"CefCookieManager::GetGlobalManager", true},
    {"CefCurrentlyOn", true},
    {"CefInitialize", true},
    {"CefPostTask", true},
    {"CefShutdown", true},
    {"cef_string_ascii_to_utf16", false},
    {"cef_string_utf16_clear", false},
    {"cef_string_utf16_set", false},
    {"cef_string_utf16_to_utf8", false},
    {"cef_string_utf8_clear", false},
    {"cef_string_utf8_to_utf16", false},
};

// The imports of these symbol names, in name order.
std::vector<Import> ImportsOf(const std::vector<std::string>& symbols) {
  std::vector<Import> imports;
  for (const std::string& symbol : symbols) {
    int status = -1;
    char* demangled = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
      const std::string signature = demangled;
      imports.push_back({signature.substr(0, signature.find('(')), true});
    } else {
      imports.push_back({symbol, false});
    }
    std::free(demangled);
  }
  std::sort(imports.begin(), imports.end());
  return imports;
}

#if defined(_WIN32)

// A 32-bit PE image: its sections, and its export and import directories.
class PeImage : public Image {
 public:
  explicit PeImage(const char* path) : Image(path) {
    auto dos = At<IMAGE_DOS_HEADER>(0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return;
    headersAt_ = dos->e_lfanew;
    headers_ = At<IMAGE_NT_HEADERS32>(headersAt_);
  }

  bool Valid() const {
    return headers_ && headers_->Signature == IMAGE_NT_SIGNATURE &&
           headers_->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC;
  }
  const IMAGE_NT_HEADERS32& Headers() const { return *headers_; }

  // The file offset of an address relative to the image's base.
  std::optional<size_t> Offset(uint32_t rva) const {
    const size_t sections = headersAt_ + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                            headers_->FileHeader.SizeOfOptionalHeader;
    for (int i = 0; i < headers_->FileHeader.NumberOfSections; ++i) {
      auto section = At<IMAGE_SECTION_HEADER>(sections + i * sizeof(IMAGE_SECTION_HEADER));
      if (!section) return std::nullopt;
      const uint32_t size = std::max<uint32_t>(section->Misc.VirtualSize, section->SizeOfRawData);
      if (rva >= section->VirtualAddress && rva < section->VirtualAddress + size)
        return rva - section->VirtualAddress + section->PointerToRawData;
    }
    return std::nullopt;
  }
  template <typename T>
  std::optional<T> AtRva(uint32_t rva) const {
    std::optional<size_t> offset = Offset(rva);
    return offset ? At<T>(*offset) : std::nullopt;
  }
  std::string TextAtRva(uint32_t rva) const {
    std::optional<size_t> offset = Offset(rva);
    return offset ? TextAt(*offset) : "";
  }
  const IMAGE_DATA_DIRECTORY& Directory(int index) const {
    return headers_->OptionalHeader.DataDirectory[index];
  }

 private:
  size_t headersAt_ = 0;
  std::optional<IMAGE_NT_HEADERS32> headers_;
};

struct Export {
  std::string name;
  uint32_t ordinal;
  bool operator==(const Export&) const = default;
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name << " @" << e.ordinal; }

class ExportTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(image_.Empty()) << "cannot read " << WEB_LIBRARY_PATH;
    ASSERT_TRUE(image_.Valid());
  }
  PeImage image_{WEB_LIBRARY_PATH};
};

TEST_F(ExportTable, Is32BitDll) {
  EXPECT_EQ(image_.Headers().FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_NE(image_.Headers().FileHeader.Characteristics & IMAGE_FILE_DLL, 0);
}

TEST_F(ExportTable, NamesWebDllAndExportsCreateWebInterfaceAloneAtOrdinalOne) {
  auto exports = image_.AtRva<IMAGE_EXPORT_DIRECTORY>(
      image_.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress);
  ASSERT_TRUE(exports);
  EXPECT_EQ(image_.TextAtRva(exports->Name), "Web.dll");
  EXPECT_EQ(exports->NumberOfFunctions, 1u);

  std::vector<Export> named;
  for (uint32_t i = 0; i < exports->NumberOfNames; ++i) {
    auto nameRva = image_.AtRva<uint32_t>(exports->AddressOfNames + 4 * i);
    auto index = image_.AtRva<uint16_t>(exports->AddressOfNameOrdinals + 2 * i);
    ASSERT_TRUE(nameRva && index);
    named.push_back({image_.TextAtRva(*nameRva), exports->Base + *index});
  }
  EXPECT_EQ(named, (std::vector<Export>{{"CreateWebInterface", 1}}));
  auto function = image_.AtRva<uint32_t>(exports->AddressOfFunctions);
  ASSERT_TRUE(function);
  EXPECT_NE(*function, 0u);
}

TEST_F(ExportTable, ImportsExactlyTheEngineFunctionsItUsesFromLibcefAtLoadTime) {
  std::vector<std::string> libraries;
  std::vector<std::string> fromLibcef;
  uint32_t rva = image_.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT).VirtualAddress;
  ASSERT_NE(rva, 0u);
  for (;; rva += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    auto descriptor = image_.AtRva<IMAGE_IMPORT_DESCRIPTOR>(rva);
    ASSERT_TRUE(descriptor);
    if (descriptor->Name == 0) break;
    libraries.push_back(image_.TextAtRva(descriptor->Name));
    if (libraries.back() != "libcef.dll") continue;
    // The lookup table names every import: by ordinal (high bit set) or by
    // a hint and a name.
    uint32_t entryRva = descriptor->OriginalFirstThunk ? descriptor->OriginalFirstThunk
                                                       : descriptor->FirstThunk;
    for (;; entryRva += 4) {
      auto entry = image_.AtRva<uint32_t>(entryRva);
      ASSERT_TRUE(entry);
      if (*entry == 0) break;
      fromLibcef.push_back(*entry & IMAGE_ORDINAL_FLAG32
                               ? "#" + std::to_string(*entry & 0xFFFF)
                               : image_.TextAtRva(*entry + 2));
    }
  }
  EXPECT_NE(std::find(libraries.begin(), libraries.end(), "libcef.dll"), libraries.end())
      << ::testing::PrintToString(libraries);
  EXPECT_EQ(ImportsOf(fromLibcef), kLibcefImports);
}

#else

// A 64-bit ELF shared object: its dynamic symbols and the libraries it
// needs.
class ElfImage : public Image {
 public:
  explicit ElfImage(const char* path) : Image(path) {
    header_ = At<Elf64_Ehdr>(0);
    if (!Valid()) return;
    for (int i = 0; i < header_->e_shnum; ++i) {
      auto section = At<Elf64_Shdr>(header_->e_shoff + i * header_->e_shentsize);
      if (section) sections_.push_back(*section);
    }
  }

  bool Valid() const {
    return header_ && std::memcmp(header_->e_ident, ELFMAG, SELFMAG) == 0 &&
           header_->e_ident[EI_CLASS] == ELFCLASS64 && header_->e_type == ET_DYN;
  }

  // The symbols this object defines for others: global or weak, visible,
  // and in one of its own sections.
  std::vector<Elf64_Sym> DefinedDynamicSymbols(std::vector<std::string>& names) const {
    std::vector<Elf64_Sym> symbols;
    ForEachDynamicSymbol([&](const Elf64_Sym& symbol, std::string name) {
      if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_BIND(symbol.st_info) == STB_LOCAL) return;
      if (ELF64_ST_VISIBILITY(symbol.st_other) == STV_HIDDEN) return;
      symbols.push_back(symbol);
      names.push_back(std::move(name));
    });
    return symbols;
  }

  // The names of the symbols this object takes from others.
  std::vector<std::string> UndefinedDynamicSymbols() const {
    std::vector<std::string> names;
    ForEachDynamicSymbol([&](const Elf64_Sym& symbol, std::string name) {
      if (symbol.st_shndx == SHN_UNDEF) names.push_back(std::move(name));
    });
    return names;
  }

  std::vector<std::string> NeededLibraries() const {
    std::vector<std::string> needed;
    for (const Elf64_Shdr& dynamic : SectionsOf(SHT_DYNAMIC)) {
      const Elf64_Shdr& strings = sections_.at(dynamic.sh_link);
      for (size_t i = 0; i < dynamic.sh_size / sizeof(Elf64_Dyn); ++i) {
        auto entry = At<Elf64_Dyn>(dynamic.sh_offset + i * sizeof(Elf64_Dyn));
        if (!entry || entry->d_tag == DT_NULL) break;
        if (entry->d_tag == DT_NEEDED)
          needed.push_back(TextAt(strings.sh_offset + entry->d_un.d_val));
      }
    }
    return needed;
  }

 private:
  // Every entry of the dynamic symbol tables but the null one, with its name.
  template <typename Visit>
  void ForEachDynamicSymbol(Visit visit) const {
    for (const Elf64_Shdr& table : SectionsOf(SHT_DYNSYM)) {
      const Elf64_Shdr& strings = sections_.at(table.sh_link);
      for (size_t i = 1; i < table.sh_size / sizeof(Elf64_Sym); ++i) {
        auto symbol = At<Elf64_Sym>(table.sh_offset + i * sizeof(Elf64_Sym));
        if (symbol) visit(*symbol, TextAt(strings.sh_offset + symbol->st_name));
      }
    }
  }

  std::vector<Elf64_Shdr> SectionsOf(uint32_t type) const {
    std::vector<Elf64_Shdr> found;
    for (const Elf64_Shdr& section : sections_) {
      if (section.sh_type == type) found.push_back(section);
    }
    return found;
  }

  std::optional<Elf64_Ehdr> header_;
  std::vector<Elf64_Shdr> sections_;
};

class ExportTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(image_.Empty()) << "cannot read " << WEB_LIBRARY_PATH;
    ASSERT_TRUE(image_.Valid());
  }
  ElfImage image_{WEB_LIBRARY_PATH};
};

TEST_F(ExportTable, DefinesCreateWebInterfaceAndNoOtherSymbol) {
  std::vector<std::string> names;
  std::vector<Elf64_Sym> symbols = image_.DefinedDynamicSymbols(names);
  ASSERT_EQ(names, std::vector<std::string>{"CreateWebInterface"});
  EXPECT_EQ(ELF64_ST_TYPE(symbols[0].st_info), STT_FUNC);
  EXPECT_EQ(ELF64_ST_BIND(symbols[0].st_info), STB_GLOBAL);
  EXPECT_NE(symbols[0].st_value, 0u);
}

// ELF does not say which library an undefined symbol comes from: those
// that the engine library defines are the ones the loader binds to it.
TEST_F(ExportTable, NeedsLibcefAtLoadTimeForExactlyTheEngineFunctionsItUses) {
  const std::vector<std::string> needed = image_.NeededLibraries();
  EXPECT_NE(std::find(needed.begin(), needed.end(), "libcef.so"), needed.end())
      << ::testing::PrintToString(needed);

  const ElfImage libcef(WEB_SCRIPTED_ENGINE_DIR "/libcef.so");
  ASSERT_TRUE(libcef.Valid());
  std::vector<std::string> defined;
  libcef.DefinedDynamicSymbols(defined);
  std::vector<std::string> fromLibcef;
  for (const std::string& name : image_.UndefinedDynamicSymbols()) {
    if (std::find(defined.begin(), defined.end(), name) != defined.end()) fromLibcef.push_back(name);
  }
  EXPECT_EQ(ImportsOf(fromLibcef), kLibcefImports);
}

#endif

}  // namespace
}  // namespace webtest
