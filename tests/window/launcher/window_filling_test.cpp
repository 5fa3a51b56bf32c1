// The main window's code and workstation lines after the start-up filling:
// what each line shows, where, how wide and in which colour.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "driver/input.h"
#include "driver/pixels.h"
#include "driver/stalled_listener.h"
#include "driver/tcp_listener.h"
#include "driver/window_query.h"
#include "launcher/launcher_fixture.h"

namespace {

// The port the filling's internet probe connects to: a listener taking connections here turns the
// internet line to "Da", no listener turns it to "Ne", and a stalled one holds the filling inside
// the probe.
constexpr uint16_t kProbePort = 80;
constexpr char kComputerNameKey[] = "SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName";
constexpr char kComputerNameValue[] = "ComputerName";
constexpr char kAppDefaultsKey[] = "Software\\Wine\\AppDefaults\\zelvan.exe";
// The internet line's fill colours, checked pixel by pixel: green goes with "Da", red with "Ne",
// and a line shows one and not the other.
constexpr COLORREF kGreen = RGB(100, 200, 100), kRed = RGB(200, 100, 100);
constexpr int kValueFontSize = 12;
// Every value line is this tall; with kValueFontSize it gives the expected rectangle, whose width
// comes from the text alone.
constexpr int kLabelHeight = 28;

// A value line's child index and its top-left corner in the main window's client coordinates;
// kSixthLine shares row 240 with the internet line, 50 pixels to its right.
struct Line { MainWindowChild child; int col, row; };
constexpr Line kLines[] = {
    {kCodeLabel, 120, 190}, {kInternetLine, 120, 240}, {kSixthLine, 170, 240}, {kComputerLine, 260, 190},
    {kUserLine, 260, 215},  {kOsLine, 260, 240},       {kAddressLine, 260, 265},
};

// Scans the client area row by row and stops at the first matching pixel; an empty client
// rectangle yields false.
bool HasPixel(HWND window, COLORREF colour) {
  const RECT r = driver::ClientRect(window);
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x)
      if (driver::ClientPixel(window, x, y) == colour) return true;
  return false;
}

// One registry value of HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER, put back
// (or removed again) when the test ends. The test environment's wineserver
// outlives the programs, so a change made here is what the launcher reads.
class SavedRegistryValue {
 public:
  // Snapshots the value before any change: if the key cannot be opened, keyExisted_ stays false
  // and the destructor deletes the key instead of restoring it.
  SavedRegistryValue(HKEY root, std::string path, std::string name)
      : root_(root), path_(std::move(path)), name_(std::move(name)) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    keyExisted_ = true;
    DWORD size = 0;
    // The first query asks only for the size, the second fills data_ with exactly that many bytes;
    // type_ is kept so the restore writes the value back with its own type.
    if (RegQueryValueExA(key, name_.c_str(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
      data_.resize(size);
      if (RegQueryValueExA(key, name_.c_str(), nullptr, &type_, reinterpret_cast<BYTE*>(&data_[0]), &size) ==
          ERROR_SUCCESS)
        valueExisted_ = true;
    }
    RegCloseKey(key);
  }
  ~SavedRegistryValue() {
    // The key was absent at the start, so whatever the test or the launcher created under it is
    // removed.
    if (!keyExisted_) {
      RegDeleteKeyA(root_, path_.c_str());
      return;
    }
    HKEY key = nullptr;
    // RegCreateKeyA opens the key or makes it again, so a value is restored even after DeleteKey
    // removed its key during the test.
    if (RegCreateKeyA(root_, path_.c_str(), &key) != ERROR_SUCCESS) return;
    if (valueExisted_)
      RegSetValueExA(key, name_.c_str(), 0, type_, reinterpret_cast<const BYTE*>(data_.data()),
                     static_cast<DWORD>(data_.size()));
    else
      RegDeleteValueA(key, name_.c_str());
    RegCloseKey(key);
  }
  SavedRegistryValue(const SavedRegistryValue&) = delete;
  SavedRegistryValue& operator=(const SavedRegistryValue&) = delete;

  bool SetText(const std::string& text) {
    HKEY key = nullptr;
    if (RegCreateKeyA(root_, path_.c_str(), &key) != ERROR_SUCCESS) return false;
    // The size counts the terminating null, as REG_SZ data carries it: "ana" is stored as 4 bytes.
    const LONG r = RegSetValueExA(key, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                  static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
  }
  bool DeleteValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return false;
    const LONG r = RegDeleteValueA(key, name_.c_str());
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
  }
  bool DeleteKey() { return RegDeleteKeyA(root_, path_.c_str()) == ERROR_SUCCESS; }
  bool KeyExists() const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

 private:
  HKEY root_;
  std::string path_, name_;
  bool keyExisted_ = false, valueExisted_ = false;
  // Used only when valueExisted_ is true; the default never reaches the registry on its own.
  DWORD type_ = REG_SZ;
  std::string data_;
};

class WindowFilling : public LauncherTest {
 protected:
  // Starts the launcher with `code` in its settings file and waits until
  // the filling has written the internet line; the main window or nullptr.
  HWND StartFilled(const std::string& code, const EnvironmentBlock& environment = {}) {
    // The settings file is written before the start, so the stored code is read without the input
    // box.
    EXPECT_TRUE(folder_->Write("Zelvan.ini", SettingsFile(code)));
    launcher_ = StartLauncherWith(environment);
    HWND win = WaitMainWindow(launcher_);
    if (!win) return nullptr;
    HWND internet = driver::ChildAt(win, kInternetLine);
    // The internet line is polled until it reads "Da" or "Ne"; any other text, including empty,
    // counts as still filling.
    const bool filled = driver::WaitUntil([&] {
      const std::string t = driver::TextNow(internet);
      return t == "Da" || t == "Ne";
    }, driver::Millis{20000});
    EXPECT_TRUE(filled) << driver::DescribeTree(win);
    return filled ? win : nullptr;
  }
  std::string LineText(HWND win, MainWindowChild child) { return driver::TextOf(driver::ChildAt(win, child)); }

  // Kept as a member so looping tests can kill one run and start the next under the same fixture.
  driver::Process launcher_;
};

// Every value line where the window defines it, as wide as its text.
void ExpectLinesSizedToTheirTexts(HWND win) {
  // Each line is expected at its column and row, exactly as wide as LabelTextWidth measures its
  // current text, so an empty line is checked at whatever width that gives for "".
  for (const Line& line : kLines) {
    HWND label = driver::ChildAt(win, line.child);
    const std::string text = driver::TextOf(label);
    SCOPED_TRACE(text);
    const int width = LabelTextWidth(text, kValueFontSize, true);
    EXPECT_EQ(driver::RectText(driver::RectInParent(label)),
              driver::RectText(RECT{line.col, line.row, line.col + width, line.row + kLabelHeight}));
  }
}

TEST_F(WindowFilling, ShowsCodeAndWorkstationFactsWithInternet) {
  driver::TcpListener probe(kProbePort);
  ASSERT_TRUE(probe.ok()) << probe.error();
  // The user line is taken from the Username environment variable, Croatian letters and hyphen
  // included.
  HWND win = StartFilled("12345", {{"Username", "Željka Čičić-Šođ"}});
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(LineText(win, kButton), CaptionWithCode("12345"));
  EXPECT_EQ(LineText(win, kCodeLabel), "12345");
  EXPECT_EQ(LineText(win, kComputerLine), "ZELVAN-WS");
  EXPECT_EQ(LineText(win, kUserLine), "Željka Čičić-Šođ");
  EXPECT_EQ(LineText(win, kOsLine), "Win 7 SP 1");
  EXPECT_EQ(LineText(win, kAddressLine), "127.0.1.7");  // the first of the host name's two
  EXPECT_EQ(LineText(win, kInternetLine), "Da");
  EXPECT_EQ(LineText(win, kSixthLine), "");
  EXPECT_GE(probe.ConnectionCount(), 1u);
  ExpectLinesSizedToTheirTexts(win);
  HWND internet = driver::ChildAt(win, kInternetLine);
  EXPECT_TRUE(HasPixel(internet, kGreen));
  EXPECT_FALSE(HasPixel(internet, kRed));
}

TEST_F(WindowFilling, NoCodeLeavesTheCodeLabelAndNoInternetShowsRedNe) {
  // "NISTA12" counts as no code: the button keeps the plain connect caption and the code label
  // stays empty.
  HWND win = StartFilled("NISTA12", {{"Username", "ana"}});
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(LineText(win, kButton), kConnectCaption);
  EXPECT_EQ(LineText(win, kCodeLabel), "");
  EXPECT_EQ(LineText(win, kUserLine), "ana");
  EXPECT_EQ(LineText(win, kInternetLine), "Ne");
  EXPECT_EQ(LineText(win, kSixthLine), "");
  ExpectLinesSizedToTheirTexts(win);
  HWND internet = driver::ChildAt(win, kInternetLine);
  EXPECT_TRUE(HasPixel(internet, kRed));
  EXPECT_FALSE(HasPixel(internet, kGreen));
}

// Small letters make "nista" an ordinary code, so the no-code check distinguishes letter case.
TEST_F(WindowFilling, CodeInSmallLettersIsACode) {
  HWND win = StartFilled("nista");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(LineText(win, kButton), CaptionWithCode("nista"));
  EXPECT_EQ(LineText(win, kCodeLabel), "nista");
}

struct ComputerNameCase {
  const char* what;
  enum { kSet, kDeleteValue, kDeleteKey } change;
  const char* stored;
  const char* shown;
};

TEST_F(WindowFilling, ComputerNameComesFromTheRegistryInCapitals) {
  // Only ASCII letters are raised to capitals: "računalo-đž" shows as "RAčUNALO-đž", with č, đ and
  // ž left as stored.
  const ComputerNameCase cases[] = {
      {"small letters", ComputerNameCase::kSet, "radna-stanica7", "RADNA-STANICA7"},
      {"Croatian letters stay", ComputerNameCase::kSet, "računalo-đž", "RAčUNALO-đž"},
      {"value missing", ComputerNameCase::kDeleteValue, "", ""},
      {"key missing", ComputerNameCase::kDeleteKey, "", ""},
  };
  for (const ComputerNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Made inside the loop, so each case's change is undone at the end of its iteration, after the
    // launcher is killed, and the next case starts from the restored value.
    SavedRegistryValue saved(HKEY_LOCAL_MACHINE, kComputerNameKey, kComputerNameValue);
    switch (c.change) {
      case ComputerNameCase::kSet: ASSERT_TRUE(saved.SetText(c.stored)); break;
      case ComputerNameCase::kDeleteValue: ASSERT_TRUE(saved.DeleteValue()); break;
      case ComputerNameCase::kDeleteKey: ASSERT_TRUE(saved.DeleteKey()); break;
    }
    HWND win = StartFilled("12345");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(LineText(win, kComputerLine), c.shown);
    // The key deleted before the start exists again once the window is filled.
    if (c.change == ComputerNameCase::kDeleteKey) {
      EXPECT_TRUE(saved.KeyExists()) << "the launcher made the key";
    }
    // Ends this run so the next case's StartFilled starts a fresh launcher that reads the changed
    // registry.
    launcher_.Kill();
  }
}

TEST_F(WindowFilling, OperatingSystemLineFollowsTheWindowsVersion) {
  // The Wine AppDefaults Version value for zelvan.exe chooses the Windows version the launcher is
  // told; the expected "Win 8 " ends with a blank.
  const std::pair<const char*, const char*> cases[] = {
      {"winxp", "Win XP Professional SP 3"},
      {"win10", "Win 8 "},  // later versions report 6.2 to this program
  };
  for (const auto& [version, shown] : cases) {
    SCOPED_TRACE(version);
    SavedRegistryValue saved(HKEY_CURRENT_USER, kAppDefaultsKey, "Version");
    ASSERT_TRUE(saved.SetText(version));
    HWND win = StartFilled("12345");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(LineText(win, kOsLine), shown);
    launcher_.Kill();
  }
}

// The click waits in the queue while the probe blocks; the probe's end runs
// the connect there, before the internet line and the start-up question.
TEST_F(WindowFilling, ClickDuringTheProbeConnectsAtItsEnd) {
  // Gives the connect run a help desk to reach; its state is not checked here.
  driver::TcpListener helpDesk(5500);
  // The probe's connection attempt is held pending, so the filling blocks inside the probe until
  // Release.
  driver::StalledListener web(kProbePort);
  ASSERT_TRUE(web.ok());
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("12345")));
  launcher_ = StartLauncher();
  // Not WaitMainWindow: the start-up question comes only after the filling;
  // and asked without a message, which would wait for the blocked probe.
  HWND win = WaitWindowNow(launcher_, "Zelvan");
  ASSERT_NE(win, nullptr);
  HWND address = driver::ChildAt(win, kAddressLine), internet = driver::ChildAt(win, kInternetLine);
  // The address line is written before the probe starts, so seeing it and then one waiting attempt
  // places the launcher inside the probe.
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::TextNow(address) == "127.0.1.7"; }, driver::Millis{20000}));
  ASSERT_TRUE(web.WaitForWaitingAttempts(1, driver::Millis{20000})) << "the probe did not wait";
  // The probe has not returned, so nothing has yet been written to the internet line.
  ASSERT_EQ(driver::TextNow(internet), "");

  const RECT button = driver::ScreenRect(driver::ChildAt(win, kButton));
  ASSERT_TRUE(driver::ClickAt(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2}));
  // For the whole of kHeldProbe no server starts and the single attempt keeps waiting: the click
  // stays queued rather than being handled.
  EXPECT_TRUE(HoldsThroughout([&] { return NoServerStarted() && web.WaitingAttempts() == 1; }, kHeldProbe))
      << (NoServerStarted() ? "the probe stopped waiting" : "a server ran while the probe waits");
  web.Release();

  // The connect run pauses after its first server command: still inside the
  // filling. The stalled attempt is refused only at its next SYN retry, and
  // those back off (1, 3, 7, 15, 31, 63 s after the start).
  ASSERT_TRUE(driver::WaitUntil([&] { return !ServerRuns().empty(); }, driver::Millis{70000}));
  // A server has run but the internet line is still empty: the queued click's connect runs before
  // the filling writes that line.
  EXPECT_EQ(driver::TextNow(internet), "");
  ASSERT_TRUE(driver::WaitUntil([&] { return ServerRuns().size() >= 3; }, driver::Millis{20000}));
  HWND question = WaitQuestion(launcher_);
  ASSERT_NE(question, nullptr);
  // "Ne" because the stalled attempt ended refused once released.
  EXPECT_EQ(driver::TextNow(internet), "Ne");
  EXPECT_EQ(ServerParameters(ServerRuns()),
            (std::vector<std::string>{"-kill", "-run", "-id:12345 -autoreconnect -connect " + kServer}));
}

}  // namespace
