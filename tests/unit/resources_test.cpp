// Reads the resources out of the shipped 32-bit zelvan.exe (and out of this
// build's own zelvan.exe) as a data file: the pictures, the icon group, the
// manifest and the version block, as Windows and the program will find them.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"

namespace {

#ifndef SUBLANG_CROATIAN_CROATIA
// Defined only where the headers lack it; the static_assert below still catches a wrong value at
// compile time.
#define SUBLANG_CROATIAN_CROATIA 0x01
#endif
// MAKELANGID puts the sublanguage in the top six bits and the primary language in the low ten, and
// the result is pinned to 1050. Every resource except the manifest is expected under exactly this
// language.
constexpr WORD kCroatian = MAKELANGID(LANG_CROATIAN, SUBLANG_CROATIAN_CROATIA);
static_assert(kCroatian == 1050, "Croatian (Croatia) is language 1050");
// Language 0. The manifest is checked under this language, unlike the pictures, icons and version.
constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

// Resource bitmaps start with this 40-byte header and have no file header before it, so palette or
// pixels begin at this offset.
constexpr int kBitmapHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr COLORREF kSeparatorRed = RGB(182, 84, 78);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kPanelGrey = RGB(200, 200, 200);
constexpr BYTE kOpaqueFrom = 128;  // alpha at which the AND mask shows a pixel

// Wine maps the Unix root to Z:.
std::string WindowsPath(std::string path) {
  // For example, "/build/zelvan.exe" becomes "Z:\build\zelvan.exe".
  for (char& c : path) if (c == '/') c = '\\';
  return "Z:" + path;
}
// ZELVAN_SHIPPED_EXE and ZELVAN_OWN_EXE come from the build as Unix paths and are converted once,
// during static initialisation.
const std::string kShippedExe = WindowsPath(ZELVAN_SHIPPED_EXE);
const std::string kOwnExe = WindowsPath(ZELVAN_OWN_EXE);
// Taken from this test process's pointer size, so the own build is expected to have the bitness
// the test was compiled for; the strings are the manifest's processorArchitecture values.
const char* const kOwnArchitecture = sizeof(void*) == 8 ? "amd64" : "x86";

// An executable loaded as a data file: its resources, not its code.
class ResourceFile {
 public:
  // Data-file loading maps the image for its resources only, without running its code or resolving
  // imports, so even a 32-bit file opens in a 64-bit test. On failure module_ is null, and
  // GetLastError holds the reason for IsOpen's callers.
  explicit ResourceFile(const std::string& path)
      : module_(LoadLibraryExA(path.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  // Copying is deleted so each handle is freed exactly once.
  ~ResourceFile() { if (module_) FreeLibrary(module_); }
  ResourceFile(const ResourceFile&) = delete;
  ResourceFile& operator=(const ResourceFile&) = delete;

  bool IsOpen() const { return module_ != nullptr; }

  // Looks up the exact type, name and language and copies the bytes into a string of
  // SizeofResource bytes, so the result stays valid after this object is gone. Gives nullopt if
  // the resource is not found or cannot be loaded.
  std::optional<std::string> Bytes(LPCSTR type, LPCSTR name, WORD language) const {
    HRSRC found = FindResourceExA(module_, type, name, language);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(module_, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    return std::string(static_cast<const char*>(data), SizeofResource(module_, found));
  }

  // Collects every language the type/name pair exists in. The enumeration's result is ignored, so
  // a missing resource gives an empty list. Tests compare against a one-element vector to prove
  // there is exactly one language.
  std::vector<WORD> Languages(LPCSTR type, LPCSTR name) const {
    std::vector<WORD> found;
    EnumResourceLanguagesA(module_, type, name, &ResourceFile::AddLanguage,
                           reinterpret_cast<LONG_PTR>(&found));
    return found;
  }

  // Names as "NAME" or "#id", in the file's order.
  std::vector<std::string> Names(LPCSTR type) const {
    std::vector<std::string> found;
    EnumResourceNamesA(module_, type, &ResourceFile::AddName, reinterpret_cast<LONG_PTR>(&found));
    return found;
  }

 private:
  // Both callbacks cast the LONG_PTR back to the vector passed in and return TRUE so the
  // enumeration continues.
  static BOOL CALLBACK AddLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR list) {
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
  }
  static BOOL CALLBACK AddName(HMODULE, LPCSTR, LPSTR name, LONG_PTR list) {
    reinterpret_cast<std::vector<std::string>*>(list)->push_back(
        IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : name);
    return TRUE;
  }
  HMODULE module_;
};

// A too-short resource gives an all-zero header, so the field checks fail instead of reading past
// the end.
BITMAPINFOHEADER HeaderOf(const std::string& dib) {
  BITMAPINFOHEADER h{};
  if (dib.size() >= sizeof h) std::memcpy(&h, dib.data(), sizeof h);
  return h;
}

// DIB rows are padded to whole 32-bit words. For example, 420 px at 24 bits gives (10080+31)/32*4
// = 1260 bytes, and 12 px at 1 bit gives (12+31)/32*4 = 4 bytes.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// Pixel of a bottom-up 24-bit DIB (the resource holds no palette).
COLORREF Pixel24(const std::string& dib, int width, int height, int x, int y) {
  // y counts from the top, but rows are stored bottom-up, hence height-1-y. There is no bounds
  // check, so callers verify the size first. Stored bytes are B, G, R.
  const auto* p = reinterpret_cast<const BYTE*>(dib.data()) + kBitmapHeaderSize +
                  (height - 1 - y) * RowBytes(width, 24) + x * 3;
  // Stored order is B, G, R, so the bytes are reversed into RGB.
  return RGB(p[2], p[1], p[0]);
}

// Colours are compared as "(r,g,b)" text so a failure prints readable components instead of a
// packed number.
std::string ColourText(COLORREF c) {
  return "(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
         std::to_string(GetBValue(c)) + ")";
}

// --------------------------------------------------------------- bitmaps

struct BitmapCase {
  const char* name;
  int width, height;
  COLORREF corner;  // what shows at the picture's four corners
};
// gtest prints the parameter with this, showing the resource name.
void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.name; }

class Bitmap : public testing::TestWithParam<BitmapCase> {};

TEST_P(Bitmap, IsCroatian24BitOfItsSizeAndBackground) {
  const BitmapCase& c = GetParam();
  ResourceFile exe(kShippedExe);
  ASSERT_TRUE(exe.IsOpen()) << kShippedExe << " error " << GetLastError();
  // Exactly one language, and it must be Croatian.
  EXPECT_EQ(exe.Languages(RT_BITMAP, c.name), std::vector<WORD>{kCroatian});
  auto dib = exe.Bytes(RT_BITMAP, c.name, kCroatian);
  ASSERT_TRUE(dib);
  BITMAPINFOHEADER h = HeaderOf(*dib);
  EXPECT_EQ(h.biSize, static_cast<DWORD>(kBitmapHeaderSize));
  EXPECT_EQ(h.biWidth, c.width);
  EXPECT_EQ(h.biHeight, c.height);  // positive: bottom-up
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 24);
  EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
  // This is an ASSERT because Pixel24 reads unchecked. For example, ORVEK must be 40 + 1260*81 =
  // 102100 bytes.
  ASSERT_EQ(dib->size(), static_cast<size_t>(kBitmapHeaderSize + RowBytes(c.width, 24) * c.height));
  // The four corners are (0,0), (w-1,0), (0,h-1) and (w-1,h-1), with y counted from the top.
  for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}})
    EXPECT_EQ(ColourText(Pixel24(*dib, c.width, c.height, x, y)), ColourText(c.corner)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Shipped, Bitmap, testing::Values(
  BitmapCase{"ORVEK", 420, 81, kWhite},
  BitmapCase{"CRTA", 420, 1, kSeparatorRed},
  BitmapCase{"PITANJE", 48, 48, kPanelGrey}), case_name::ByPrintTo());

TEST(Bitmap, SeparatorIsOneSolidRedLine) {
  ResourceFile exe(kShippedExe);
  ASSERT_TRUE(exe.IsOpen());
  auto dib = exe.Bytes(RT_BITMAP, "CRTA", kCroatian);
  ASSERT_TRUE(dib);
  // 420*3 = 1260 is already a multiple of four, so the single row has no padding and the size is
  // 40 + 1260 = 1300.
  ASSERT_EQ(dib->size(), static_cast<size_t>(kBitmapHeaderSize + 420 * 3));
  for (int x = 0; x < 420; ++x)
    ASSERT_EQ(ColourText(Pixel24(*dib, 420, 1, x, 0)), ColourText(kSeparatorRed)) << "x=" << x;
}

// --------------------------------------------------------------- icon group

#pragma pack(push, 2)
struct GroupIconHeader { WORD reserved, type, count; };
// Packing at 2 keeps this at the 14 bytes of the stored entry (4 + 2 + 2 + 4 + 2). Natural
// alignment would pad it to 16 and misplace every entry after the first.
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bits;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Returns an empty list on any inconsistency. The size must match exactly; for example, 21 entries
// need 6 + 21*14 = 300 bytes.
std::vector<GroupIconEntry> GroupEntries(const std::string& group) {
  GroupIconHeader h{};
  if (group.size() < sizeof h) return {};
  std::memcpy(&h, group.data(), sizeof h);
  if (h.reserved != 0 || h.type != 1 || group.size() != sizeof h + h.count * sizeof(GroupIconEntry))
    return {};
  std::vector<GroupIconEntry> entries(h.count);
  std::memcpy(entries.data(), group.data() + sizeof h, h.count * sizeof(GroupIconEntry));
  return entries;
}

// 7 sizes times 3 depths makes the 21 images the group must list.
constexpr int kIconSizes[] = {8, 12, 16, 24, 32, 48, 128};
constexpr int kIconDepths[] = {4, 8, 32};

TEST(IconGroup, OkIsTheFirstGroupAndHoldsTwentyOneSizesAndDepths) {
  ResourceFile exe(kShippedExe);
  ASSERT_TRUE(exe.IsOpen());
  std::vector<std::string> groups = exe.Names(RT_GROUP_ICON);
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.front(), "OK");  // so it is also the executable's icon
  EXPECT_EQ(exe.Languages(RT_GROUP_ICON, "OK"), std::vector<WORD>{kCroatian});
  // Lowercase on purpose: the lookup ignores the case of string names, so "ok" must reach the same
  // group as "OK".
  auto group = exe.Bytes(RT_GROUP_ICON, "ok", kCroatian);
  ASSERT_TRUE(group);
  // A multiset rather than a set, so a duplicated size and depth shows up as a mismatch instead of
  // collapsing.
  std::multiset<std::pair<int, int>> found;
  for (const GroupIconEntry& e : GroupEntries(*group)) {
    found.insert({e.width, e.bits});
    EXPECT_EQ(e.height, e.width);
    EXPECT_EQ(e.planes, 1);
    // Only 4-bit images state their colour count (16). The count field is one byte, so 8-bit (256)
    // and 32-bit images give 0.
    EXPECT_EQ(e.colours, e.bits == 4 ? 16 : 0) << e.width << "x" << e.bits;
  }
  std::multiset<std::pair<int, int>> expected;
  for (int size : kIconSizes)
    for (int bits : kIconDepths) expected.insert({size, bits});
  EXPECT_EQ(found, expected);
}

// One icon image: BITMAPINFOHEADER (height counts colour and mask), palette,
// colour rows, AND mask rows; all bottom-up.
struct IconImage {
  const BYTE* data;
  int size, bits;
  // Only depths up to 8 bits carry a palette, of 1<<bits four-byte entries, e.g. 16 entries (64
  // bytes) at 4 bits.
  int PaletteEntries() const { return bits <= 8 ? 1 << bits : 0; }
  const BYTE* Colours() const { return data + kBitmapHeaderSize + 4 * PaletteEntries(); }
  // The AND mask follows `size` colour rows directly.
  const BYTE* Mask() const { return Colours() + RowBytes(size, bits) * size; }
  size_t TotalBytes() const {
    // For example, 16 px at 4 bits is 40 + 64 + (8 + 4)*16 = 296 bytes.
    return kBitmapHeaderSize + 4 * PaletteEntries() + (RowBytes(size, bits) + RowBytes(size, 1)) * size;
  }
  bool Masked(int x, int y) const {
    // Mask rows are bottom-up with the most significant bit leftmost. For example, x=10 reads byte
    // 1 under bit 0x20.
    return Mask()[(size - 1 - y) * RowBytes(size, 1) + x / 8] & (0x80 >> (x % 8));
  }
  // Colour of a pixel as B, G, R, A (A is 0 for palette images).
  std::array<BYTE, 4> Bgra(int x, int y) const {
    const BYTE* row = Colours() + (size - 1 - y) * RowBytes(size, bits);
    if (bits == 32) return {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    // A 4-bit row packs two pixels per byte, the even x in the high nibble. For example, x=3 is
    // row[1] & 0x0F.
    int index = bits == 8 ? row[x] : (x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
    // The palette index selects a 4-byte entry stored as B, G, R, reserved.
    const BYTE* p = data + kBitmapHeaderSize + 4 * index;
    return {p[0], p[1], p[2], 0};
  }
};

TEST(IconGroup, EveryImageIsAWellFormedIconOfItsSizeAndDepth) {
  ResourceFile exe(kShippedExe);
  ASSERT_TRUE(exe.IsOpen());
  auto group = exe.Bytes(RT_GROUP_ICON, "OK", kCroatian);
  ASSERT_TRUE(group);
  std::vector<GroupIconEntry> entries = GroupEntries(*group);
  // The image count is asserted first so the loop is sure to cover all 21 expected images.
  ASSERT_EQ(entries.size(), 21u);
  for (const GroupIconEntry& e : entries) {
    SCOPED_TRACE(std::to_string(e.width) + " px, " + std::to_string(e.bits) + " bpp");
    auto bytes = exe.Bytes(RT_ICON, MAKEINTRESOURCEA(e.id), kCroatian);
    ASSERT_TRUE(bytes);
    // The size the group entry declares must equal the actual image resource.
    EXPECT_EQ(bytes->size(), e.bytes);
    BITMAPINFOHEADER h = HeaderOf(*bytes);
    EXPECT_EQ(h.biSize, static_cast<DWORD>(kBitmapHeaderSize));  // a DIB, not a PNG
    EXPECT_EQ(h.biWidth, e.width);
    // The height is doubled because it spans the colour rows and the mask rows.
    EXPECT_EQ(h.biHeight, 2 * e.width);
    EXPECT_EQ(h.biBitCount, e.bits);
    EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
    // Zero means the full palette, so the only other value allowed is that full count.
    EXPECT_TRUE(h.biClrUsed == 0 || h.biClrUsed == (e.bits <= 8 ? 1u << e.bits : 0u));
    IconImage image{reinterpret_cast<const BYTE*>(bytes->data()), e.width, e.bits};
    // This must hold before any pixel is read, because Bgra and Masked do not check bounds.
    ASSERT_EQ(bytes->size(), image.TotalBytes());

    // Under a set mask bit the screen shows through: the colour there must be
    // black (palette images) or transparent (alpha images), or it paints.
    int shown = 0, hidden = 0;
    for (int y = 0; y < e.width; ++y)
      for (int x = 0; x < e.width; ++x) {
        auto bgra = image.Bgra(x, y);
        bool masked = image.Masked(x, y);
        (masked ? hidden : shown) += 1;
        if (e.bits == 32) {
          // For 32-bit images the mask and alpha must agree exactly: the mask is set exactly where
          // alpha is below 128.
          ASSERT_EQ(masked, bgra[3] < kOpaqueFrom) << x << "," << y;
        } else if (masked) {
          ASSERT_TRUE(bgra[0] == 0 && bgra[1] == 0 && bgra[2] == 0) << x << "," << y;
        }
      }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);  // a round picture leaves the corners free

    // Windows itself must also accept each image as an icon. TRUE asks for an icon, and 0x00030000
    // is the format version this call requires.
    HICON icon = CreateIconFromResourceEx(reinterpret_cast<BYTE*>(bytes->data()),
                                          static_cast<DWORD>(bytes->size()), TRUE, 0x00030000,
                                          e.width, e.width, LR_DEFAULTCOLOR);
    EXPECT_NE(icon, nullptr);
    if (icon) DestroyIcon(icon);
  }
}

// --------------------------------------------------------------- manifest

// The first start tag <tag ...> at or after from, or "".
std::string StartTag(const std::string& xml, const std::string& tag, size_t from = 0) {
  // A plain search, so a longer tag name beginning with `tag` would also match. The text runs
  // through the first '>', and a missing tag gives "", for which Attribute answers "<missing>".
  size_t at = xml.find("<" + tag, from);
  if (at == std::string::npos) return "";
  size_t end = xml.find('>', at);
  return end == std::string::npos ? "" : xml.substr(at, end - at + 1);
}

std::string Attribute(const std::string& start_tag, const std::string& name) {
  std::smatch m;
  // The leading \s keeps a name from matching the tail of another attribute, such as "Access"
  // inside "uiAccess". Only double-quoted values are recognised, and the name goes into the
  // pattern unescaped.
  std::regex pattern("\\s" + name + "\\s*=\\s*\"([^\"]*)\"");
  return std::regex_search(start_tag, m, pattern) ? m[1].str() : "<missing>";
}

// path points at kShippedExe or kOwnExe.
struct ManifestCase { const char* exe_kind; const std::string* path; const char* architecture; };
void PrintTo(const ManifestCase& c, std::ostream* os) { *os << c.exe_kind; }

class Manifest : public testing::TestWithParam<ManifestCase> {};

TEST_P(Manifest, NamesCommonControlsSixAsInvokerForItsProcessor) {
  const ManifestCase& c = GetParam();
  ResourceFile exe(*c.path);
  ASSERT_TRUE(exe.IsOpen()) << *c.path;
  // There must be exactly one manifest, with integer ID 1.
  EXPECT_EQ(exe.Names(RT_MANIFEST), std::vector<std::string>{"#1"});
  EXPECT_EQ(exe.Languages(RT_MANIFEST, MAKEINTRESOURCEA(1)), std::vector<WORD>{kNeutral});
  auto text = exe.Bytes(RT_MANIFEST, MAKEINTRESOURCEA(1), kNeutral);
  ASSERT_TRUE(text);
  const std::string& xml = *text;

  std::string identity = StartTag(xml, "assemblyIdentity");
  EXPECT_EQ(Attribute(identity, "name"), "MiniGUI");
  EXPECT_EQ(Attribute(identity, "version"), "5.1.0.0");
  EXPECT_EQ(Attribute(identity, "processorArchitecture"), c.architecture);
  EXPECT_EQ(Attribute(identity, "type"), "win32");
  size_t description = xml.find("<description>");
  ASSERT_NE(description, std::string::npos);
  // The text between the tags must be exactly "Windows Shell".
  EXPECT_EQ(xml.substr(description, xml.find("</description>") - description),
            "<description>Windows Shell");

  size_t dependent = xml.find("<dependentAssembly");
  ASSERT_NE(dependent, std::string::npos);
  // The dependency element must open before the dependentAssembly element.
  ASSERT_LT(xml.find("<dependency"), dependent);
  // Searching from the dependent assembly skips the program's own identity, which comes first.
  std::string controls = StartTag(xml, "assemblyIdentity", dependent);
  EXPECT_EQ(Attribute(controls, "type"), "win32");
  EXPECT_EQ(Attribute(controls, "name"), "Microsoft.Windows.Common-Controls");
  EXPECT_EQ(Attribute(controls, "version"), "6.0.0.0");
  EXPECT_EQ(Attribute(controls, "processorArchitecture"), c.architecture);
  EXPECT_EQ(Attribute(controls, "publicKeyToken"), "6595b64144ccf1df");
  EXPECT_EQ(Attribute(controls, "language"), "*");

  size_t trust = xml.find("<trustInfo");
  ASSERT_NE(trust, std::string::npos);
  // Searching from trustInfo finds the execution level inside it.
  std::string level = StartTag(xml, "requestedExecutionLevel", trust);
  EXPECT_EQ(Attribute(level, "level"), "asInvoker");
  EXPECT_EQ(Attribute(level, "uiAccess"), "false");
}

INSTANTIATE_TEST_SUITE_P(Builds, Manifest, testing::Values(
  ManifestCase{"shipped", &kShippedExe, "x86"},
  ManifestCase{"own", &kOwnExe, kOwnArchitecture}), case_name::ByPrintTo());

// The own build's manifest must bind in a process of its own bitness (an x86
// manifest fails to activate in a 64-bit process): with it, comctl32 comes
// from the side-by-side store, which gives the windows the version 6 look.
TEST(Manifest, OwnBuildBindsCommonControlsSix) {
  // The own build's process manifest is turned into an activation context. comctl32 loaded while
  // that context is active is resolved through side-by-side binding. The context is released right
  // after loading, but the module stays loaded until FreeLibrary.
  ACTCTXA request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = kOwnExe.c_str();
  request.lpResourceName = MAKEINTRESOURCEA(1);  // the process manifest
  HANDLE context = CreateActCtxA(&request);
  ASSERT_NE(context, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(context, &cookie));
  HMODULE controls = LoadLibraryA("comctl32.dll");
  DeactivateActCtx(0, cookie);
  ReleaseActCtx(context);
  ASSERT_NE(controls, nullptr);
  char path[MAX_PATH] = "";
  // Read before FreeLibrary, after which the handle no longer names the module.
  GetModuleFileNameA(controls, path, MAX_PATH);
  FreeLibrary(controls);
  std::string folder = path;
  // The cast to unsigned char keeps tolower defined for bytes above 0x7F. Lowercasing lets the
  // folder match regardless of how the store spells it.
  for (char& c : folder) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  // For x86 the path must contain
  // "\winsxs\x86_microsoft.windows.common-controls_6595b64144ccf1df_6.0.".
  EXPECT_NE(folder.find("\\winsxs\\" + std::string(kOwnArchitecture) +
                        "_microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
            std::string::npos) << path;
}

// --------------------------------------------------------------- version

class VersionBlock {
 public:
  explicit VersionBlock(const std::string& path) {
    std::wstring wide(path.begin(), path.end());  // the build paths are ASCII
    DWORD ignored = 0;
    // A size of 0 (failure) leaves data_ empty, so IsRead is false, and the test reports
    // GetLastError from this call.
    DWORD size = GetFileVersionInfoSizeW(wide.c_str(), &ignored);
    data_.resize(size);
    if (size && !GetFileVersionInfoW(wide.c_str(), 0, size, data_.data())) data_.clear();
  }
  bool IsRead() const { return !data_.empty(); }
  // The result points into data_ and is valid only while this block lives. VerQueryValueW reports
  // length in bytes for binary values and in characters for strings.
  template <typename T> const T* Value(const wchar_t* path, UINT* length = nullptr) {
    void* value = nullptr;
    UINT size = 0;
    if (data_.empty() || !VerQueryValueW(data_.data(), path, &value, &size)) return nullptr;
    if (length) *length = size;
    return static_cast<const T*>(value);
  }
  std::wstring Text(const wchar_t* name) {
    // 041A04E2 is language 0x041A (1050, Croatian) and code page 0x04E2 (1250), the pair the
    // Translation test checks.
    std::wstring path = std::wstring(L"\\StringFileInfo\\041A04E2\\") + name;
    const wchar_t* text = Value<wchar_t>(path.c_str());
    return text ? text : L"<missing>";
  }

 private:
  std::vector<BYTE> data_;
};

TEST(Version, FixedPartSaysOneFiveApplicationForWindows32) {
  ResourceFile exe(kShippedExe);
  ASSERT_TRUE(exe.IsOpen());
  // VS_VERSION_INFO is resource ID 1.
  EXPECT_EQ(exe.Languages(RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO)), std::vector<WORD>{kCroatian});
  VersionBlock block(kShippedExe);
  ASSERT_TRUE(block.IsRead()) << "error " << GetLastError();
  const auto* fixed = block.Value<VS_FIXEDFILEINFO>(L"\\");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG puts 1 in the high word and 5 in the low word, giving 0x00010005, which reads as
  // major 1, minor 5.
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(5, 1)));  // 1.5
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);                                  // .0.0
  EXPECT_EQ(fixed->dwProductVersionMS, static_cast<DWORD>(MAKELONG(5, 1)));
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);  // no debug, pre-release or patch mark
}

TEST(Version, StringsAreCroatianWindows1250) {
  VersionBlock block(kShippedExe);
  ASSERT_TRUE(block.IsRead());
  UINT length = 0;
  const auto* translation = block.Value<WORD>(L"\\VarFileInfo\\Translation", &length);
  ASSERT_NE(translation, nullptr);
  // There must be exactly one language/code-page pair, which is 4 bytes.
  ASSERT_EQ(length, 2 * sizeof(WORD));
  EXPECT_EQ(translation[0], 0x041A);
  EXPECT_EQ(translation[1], 1250);
  EXPECT_EQ(block.Text(L"FileVersion"), L"1.5.0.0");
  EXPECT_EQ(block.Text(L"ProductVersion"), L"1.5.0.0");
  EXPECT_EQ(block.Text(L"ProductName"), L"Zelvan");
  EXPECT_EQ(block.Text(L"OriginalFilename"), L"zelvan.exe");
  EXPECT_EQ(block.Text(L"CompanyName"), L"Orvek d.o.o.");
  // The Croatian letters survive the trip through the resource compiler.
  EXPECT_EQ(block.Text(L"FileDescription"), L"Zelvan - spajanje na Orvek korisničku podršku");
}

// --------------------------------------------------------------- own build

// The test build is the same program: the same pictures, icon and version.
TEST(OwnBuild, CarriesTheShippedPicturesIconAndVersion) {
  // Each named resource is compared byte for byte under Croatian.
  ResourceFile shipped(kShippedExe), own(kOwnExe);
  ASSERT_TRUE(shipped.IsOpen());
  ASSERT_TRUE(own.IsOpen()) << kOwnExe;
  std::vector<std::pair<LPCSTR, std::string>> resources = {
      {RT_BITMAP, "ORVEK"}, {RT_BITMAP, "CRTA"}, {RT_BITMAP, "PITANJE"},
      {RT_GROUP_ICON, "OK"}, {RT_VERSION, "#1"}};
  // Icon image IDs are taken from the shipped file, so every image is compared too.
  for (const std::string& icon : shipped.Names(RT_ICON)) resources.push_back({RT_ICON, icon});
  // The IDs must agree, since the group resource compared below stores them.
  EXPECT_EQ(own.Names(RT_ICON), shipped.Names(RT_ICON));
  for (const auto& [type, name] : resources) {
    LPCSTR id = name[0] == '#' ? MAKEINTRESOURCEA(std::stoi(name.substr(1))) : name.c_str();
    auto a = shipped.Bytes(type, id, kCroatian);
    auto b = own.Bytes(type, id, kCroatian);
    ASSERT_TRUE(a) << name;
    // a is already known to exist, so this equality also requires the own build to have the
    // resource.
    EXPECT_TRUE(a == b) << name;
  }
}

}  // namespace
