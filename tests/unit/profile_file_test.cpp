// The profile-file bracket: the error code as the box shows it, and reads
// and writes of a real file by its path.
#include "toolkit/profile_file.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "case_name.h"
#include "toolkit/paths.h"

namespace {

// Points one kernel32 import of this test program elsewhere for the life of
// the object: the toolkit's calls to it then get the replacement's answer.
class ImportHook {
 public:
  ImportHook(const char* function, const void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    // Walks this program's own image: from the DOS header to the NT headers, then to the import
    // directory, then through each imported DLL until a descriptor whose Name is 0.
    const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; ++dll) {
      // lstrcmpiA ignores case, so KERNEL32.DLL matches as well.
      if (lstrcmpiA(reinterpret_cast<char*>(base + dll->Name), "kernel32.dll") != 0) continue;
      // The name table and the address table run in step, so the nth name belongs to the nth slot.
      auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
      auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
      for (; name->u1.AddressOfData != 0; ++name, ++slot) {
        // An import by ordinal has no name entry to compare, so it is passed over.
        if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
        const auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
        if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
        // The slot and its old address are saved before writing so the destructor can restore
        // them. If no import matches, slot_ stays null and ok() is false.
        slot_ = &slot->u1.Function;
        original_ = *slot_;
        Write(reinterpret_cast<Address>(replacement));
        return;
      }
    }
  }
  ~ImportHook() {
    // The slot is restored only when one was patched.
    if (slot_) Write(original_);
  }
  ImportHook(const ImportHook&) = delete;
  ImportHook& operator=(const ImportHook&) = delete;
  bool ok() const { return slot_ != nullptr; }

 private:
  using Address = decltype(IMAGE_THUNK_DATA{}.u1.Function);
  void Write(Address value) {
    DWORD protection = 0;
    // The import address table may be read-only once loaded, so the page is made writable for the
    // store, then its old protection is put back.
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection);
    *slot_ = value;
    VirtualProtect(slot_, sizeof *slot_, protection, &protection);
  }
  Address* slot_ = nullptr;
  Address original_ = 0;
};

// What the existence test sees of a file that appears just after it, or of
// one whose attributes cannot be read.
DWORD WINAPI AttributesNotFound(LPCSTR) {
  // Gives the same last-error code a real miss leaves, for callers that read GetLastError.
  SetLastError(ERROR_FILE_NOT_FOUND);
  return INVALID_FILE_ATTRIBUTES;
}

struct DosCodeCase { DWORD code; std::string shown; };
void PrintTo(const DosCodeCase& c, std::ostream* os) { *os << c.code; }
class DosError : public testing::TestWithParam<DosCodeCase> {};
// Codes 0 to 99 are shown right-aligned in two characters, and other codes as **. The exceptions
// are 183 and 1314, which show as 5.
TEST_P(DosError, RightAlignedInTwoCharacters) { EXPECT_EQ(tk::DosErrorText(GetParam().code), GetParam().shown); }
INSTANTIATE_TEST_SUITE_P(Cases, DosError, testing::Values(
  DosCodeCase{0, " 0"}, DosCodeCase{3, " 3"}, DosCodeCase{5, " 5"}, DosCodeCase{32, "32"}, DosCodeCase{99, "99"},
  DosCodeCase{100, "**"}, DosCodeCase{183, " 5"}, DosCodeCase{1314, " 5"}, DosCodeCase{1313, "**"},
  DosCodeCase{0xFFFFFFFF, "**"}), case_name::ByPrintTo());

class ProfileFile : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // One file per test process: CTest runs the cases side by side.
    path_ = std::string(temp) + "zelvan_profile_" +
            testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            std::to_string(GetCurrentProcessId()) + ".ini";
    // The file is deleted first, so each test begins without it.
    DeleteFileA(path_.c_str());
  }
  void TearDown() override {
    // _ENDINI runs before the delete, so a test that failed before its own _ENDINI leaves no
    // current file for the next test.
    tk::_ENDINI();
    DeleteFileA(path_.c_str());
  }
  std::string Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string path_;
};

TEST_F(ProfileFile, BeginCreatesAnEmptyFileAndWritesGoToItInOrder) {
  // _BEGININI returns 0 and creates an empty file, not a directory. Each _SETINI then reaches the
  // disk at once, with sections and keys in the order set and CRLF line ends.
  ASSERT_EQ(tk::_BEGININI(path_), 0);
  EXPECT_EQ(GetFileAttributesA(path_.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(Bytes(), "");
  tk::_SETINI("Main", "Klijent", "");
  tk::_SETINI("Main", "Server", "podrska.example");
  EXPECT_EQ(Bytes(), "[Main]\r\nKlijent=\r\nServer=podrska.example\r\n");
  EXPECT_EQ(tk::_GETINI("Main", "Klijent"), "");
  EXPECT_EQ(tk::_GETINI("Main", "Server"), "podrska.example");
  // A missing key, or a key in a missing section, reads as empty text.
  EXPECT_EQ(tk::_GETINI("Main", "Other"), "");
  EXPECT_EQ(tk::_GETINI("Other", "Server"), "");
  tk::_ENDINI();
}

TEST_F(ProfileFile, WithoutACurrentFileReadsAreEmptyAndWritesDoNothing) {
  ASSERT_EQ(tk::_BEGININI(path_), 0);
  tk::_SETINI("Main", "Klijent", "12345");
  // After _ENDINI there is no current file: the read gives empty text and the later write leaves
  // 12345 on disk.
  tk::_ENDINI();
  EXPECT_EQ(tk::_GETINI("Main", "Klijent"), "");
  tk::_SETINI("Main", "Klijent", "54321");
  EXPECT_EQ(Bytes(), "[Main]\r\nKlijent=12345\r\n");
}

TEST_F(ProfileFile, BeginOnAnExistingFileKeepsItAndLongValuesAreCut) {
  const std::string longValue(1500, 'x');
  {
    std::ofstream out(path_, std::ios::binary);
    out << "[Main]\r\nKlijent=" << longValue << "\r\nServer=" << std::string(1023, 'y') << "\r\n";
  }
  const std::string before = Bytes();
  ASSERT_EQ(tk::_BEGININI(path_), 0);
  EXPECT_EQ(Bytes(), before);
  // A 1500-character value reads back as its first 1023 characters, while a 1023-character value
  // comes back whole.
  EXPECT_EQ(tk::_GETINI("Main", "Klijent"), std::string(1023, 'x'));
  EXPECT_EQ(tk::_GETINI("Main", "Server"), std::string(1023, 'y'));
  tk::_ENDINI();
}

// The customer's client code survives a begin whose existence test missed
// the file.
TEST_F(ProfileFile, BeginNeverEmptiesAFileTheExistenceTestMissed) {
  const std::string stored = "[Main]\r\nKlijent=12345\r\nServer=podrska.example\r\n";
  {
    std::ofstream out(path_, std::ios::binary);
    out << stored;
  }
  {
    // Points this program's GetFileAttributesA import at AttributesNotFound, so FileExists says no
    // for a file that is there. _BEGININI must still leave the file's bytes alone. The hook is
    // undone when the block ends.
    ImportHook missed("GetFileAttributesA", reinterpret_cast<const void*>(&AttributesNotFound));
    ASSERT_TRUE(missed.ok());
    ASSERT_FALSE(tk::FileExists(path_));
    EXPECT_EQ(tk::_BEGININI(path_), 0);
  }
  // With the hook gone, the file is byte for byte as stored and still readable as the current
  // file.
  EXPECT_EQ(Bytes(), stored);
  EXPECT_EQ(tk::_GETINI("Main", "Klijent"), "12345");
  tk::_ENDINI();
}

TEST_F(ProfileFile, ValuesAreWrittenUnchangedAndReplaced) {
  ASSERT_EQ(tk::_BEGININI(path_), 0);
  tk::_SETINI("Main", "Klijent", "1 3 5");
  EXPECT_EQ(tk::_GETINI("Main", "Klijent"), "1 3 5");
  // A value is stored as given, inner spaces included, and a second _SETINI replaces the key's
  // line instead of adding one.
  tk::_SETINI("Main", "Klijent", "NISTA");
  EXPECT_EQ(Bytes(), "[Main]\r\nKlijent=NISTA\r\n");
  tk::_ENDINI();
}

}  // namespace
