// The settings run at start-up and on F9: the settings file on disk, the
// input box, the boxes that follow it, the start-up question, and what the
// stand-in server and the help desk receive afterwards.
#include <gtest/gtest.h>

#include "driver/input.h"
#include "driver/message_box.h"
#include "driver/tcp_listener.h"
#include "driver/window_query.h"
#include "launcher/launcher_fixture.h"

namespace {

constexpr uint16_t kHelpDeskPort = 5500;
constexpr size_t kIdBlockSize = 250;
const std::string kCreatedFile = SettingsFile("");
// Read as no code, as an empty value is, but unlike any value the launcher
// writes: a store shows in the file's bytes, whatever the platform's writer
// makes of blanks.
const std::string kQuotedEmpty = "\"\"";
const std::string kPrompt = "Upišite Orvek šifru klijenta";
const std::string kWrongLength = "Šifra mora imati 5 znakova";

class Settings : public LauncherTest {
 protected:
  // Whether the file holds the client code the launcher wrote. Windows'
  // profile writer keeps the value exactly, Wine's drops its leading blanks;
  // those bytes are the platform writer's doing, so either counts.
  bool StoresClientCode(const std::string& code) const {
    const size_t text = code.find_first_not_of(' ');
    const std::string withoutLeadingBlanks = text == std::string::npos ? "" : code.substr(text);
    const std::string stored = StoredSettings();
    return stored == SettingsFile(code) || stored == SettingsFile(withoutLeadingBlanks);
  }
  HWND ButtonOf(const driver::Process& launcher) {
    HWND main = MainWindowOf(launcher);
    return main ? driver::ChildAt(main, kButton) : nullptr;
  }
  // After a connect run has begun: the parameters of its connect and the
  // big button's caption once the run is over.
  void ExpectConnectRun(HWND button, const std::string& parameters, const std::string& caption) {
    ASSERT_TRUE(driver::WaitUntil([&] { return ServerRuns().size() >= 3; }, kConnectRunTimeout));
    EXPECT_EQ(ServerParameters(ServerRuns()), (std::vector<std::string>{"-kill", "-run", parameters}));
    EXPECT_TRUE(driver::WaitUntil([&] { return driver::TextOf(button) == caption; })) << driver::TextOf(button);
  }
  // After a settings run that ends without the question: F9 opens its box,
  // which it does only once that run has returned to the main window's loop
  // with no question open (nor a connect run under way); the box or nullptr.
  HWND BoxAfterARunWithoutQuestion(const driver::Process& launcher) {
    HWND box = PressF9(launcher);
    EXPECT_NE(box, nullptr) << "F9 opened no box: launcher " << StateOf(launcher)
                            << (QuestionOpen(launcher) ? ", a question is open" : "");
    EXPECT_FALSE(QuestionOpen(launcher));
    return box;
  }
};

// A fresh folder, as a new customer starts: the file is made, the code is
// typed with the keyboard (Enter twice), "&Da" connects under that code.
TEST_F(Settings, FreshFolderCreatesTheFileAsksForTheCodeAndConnectsUnderIt) {
  ASSERT_TRUE(folder_->Remove("Zelvan.ini"));
  driver::TcpListener helpDesk(kHelpDeskPort);
  ASSERT_TRUE(helpDesk.ok()) << helpDesk.error();
  driver::Process launcher = StartLauncher();
  HWND box = WaitInputBox(launcher);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(StoredSettings(), kCreatedFile);

  // Empty title, centred, prompt, empty field with the focus, the two buttons.
  const RECT r = driver::ScreenRect(box);
  EXPECT_EQ(r.left, (kScreenWidth - (r.right - r.left)) / 2);
  EXPECT_EQ(r.top, (kScreenHeight - (r.bottom - r.top)) / 2);
  HWND main = MainWindowOf(launcher);
  EXPECT_EQ(GetWindow(box, GW_OWNER), main);
  EXPECT_FALSE(driver::IsEnabled(main));
  EXPECT_NE(driver::FindChild(box, "Static", kPrompt), nullptr) << driver::DescribeTree(box);
  HWND field = Field(box);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(driver::TextOf(field), "");
  EXPECT_TRUE(driver::WaitForFocus(field));
  HWND ok = driver::FindChild(box, "Button", "U redu");
  ASSERT_NE(ok, nullptr);
  EXPECT_NE(driver::FindChild(box, "Button", "Prekid"), nullptr);

  // Enter in the empty field does nothing; with text it moves to "U redu".
  // The typed text reaches the field only after that Enter has been taken.
  ASSERT_TRUE(driver::BringToForeground(box));
  driver::PressKey(VK_RETURN);
  driver::TypeText("a1B2c");
  ASSERT_TRUE(driver::WaitForText(field, "a1B2c")) << "the Enter in the empty field left the field";
  EXPECT_TRUE(IsWindow(box));
  EXPECT_EQ(driver::FocusedControlOf(box), field);
  driver::PressKey(VK_RETURN);
  EXPECT_TRUE(driver::WaitForFocus(ok));
  EXPECT_TRUE(IsWindow(box));
  driver::PressKey(VK_RETURN);
  ASSERT_TRUE(driver::WaitWindowGone(box));

  HWND question = WaitQuestion(launcher);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(driver::TextOf(driver::ChildAt(question, 1)), kConnectQuestion);
  EXPECT_EQ(StoredSettings(), SettingsFile("a1B2c"));
  ASSERT_TRUE(AnswerQuestion(launcher, true));

  ASSERT_TRUE(driver::WaitUntil([&] { return ServerRuns().size() >= 3; }, kConnectRunTimeout));
  EXPECT_EQ(ServerParameters(ServerRuns()),
            (std::vector<std::string>{"-kill", "-run", "-id:a1B2c -autoreconnect -connect " + kServer}));
  ASSERT_TRUE(helpDesk.WaitForBytes(0, kIdBlockSize));
  std::string id = "ID:a1B2c";
  id.resize(kIdBlockSize, '\0');
  EXPECT_EQ(helpDesk.Connections()[0].received.substr(0, kIdBlockSize), id);
}

// Declining the code twice over: Esc and No end the run (no question);
// then F9, the close box and Yes store "NISTA"; "&Ne" starts nothing.
TEST_F(Settings, CancelThenNoEndsTheRunAndYesStoresNoCode) {
  ASSERT_TRUE(folder_->Remove("Zelvan.ini"));
  driver::Process launcher = StartLauncher();
  HWND box = WaitInputBox(launcher);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(driver::BringToForeground(box));
  driver::TypeText("12");
  ASSERT_TRUE(driver::WaitForText(Field(box), "12"));
  driver::PressKey(VK_ESCAPE);
  ASSERT_TRUE(driver::WaitWindowGone(box));
  EXPECT_EQ(AnswerBox(launcher, "", IDNO), kWorkWithoutCode);

  box = BoxAfterARunWithoutQuestion(launcher);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(StoredSettings(), kCreatedFile);
  EXPECT_EQ(driver::TextOf(Field(box)), "");
  ASSERT_TRUE(ClickCloseBox(box));
  ASSERT_TRUE(driver::WaitWindowGone(box));
  EXPECT_EQ(AnswerBox(launcher, "", IDYES), kWorkWithoutCode);
  // The code is stored after the box has gone and before the question comes:
  // read once the question shows.
  ASSERT_NE(WaitQuestion(launcher), nullptr);
  EXPECT_EQ(StoredSettings(), SettingsFile("NISTA"));
  ASSERT_TRUE(AnswerQuestion(launcher, false));

  box = PressF9(launcher);  // "Prekid" and No after F9: the run ends, no question
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::TextOf(Field(box)), "NISTA");
  ASSERT_TRUE(PressBoxButton(box, "Prekid"));
  EXPECT_EQ(AnswerBox(launcher, "", IDNO), kWorkWithoutCode);
  EXPECT_NE(BoxAfterARunWithoutQuestion(launcher), nullptr);
  EXPECT_TRUE(NoServerStarted());
}

struct TypedCase {
  const char* name;
  std::string typed;
  bool accepted;
  std::string caption;  // the big button's once the window is filled
  std::string connect;  // the connect parameters after "&Da"
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedCode : public Settings, public testing::WithParamInterface<TypedCase> {};

// Only 5 characters pass, and they are the client code exactly as typed;
// any other length is refused and leaves the file as it was.
TEST_P(TypedCode, FiveCharactersAreTakenAsTypedOthersRefused) {
  const TypedCase& c = GetParam();
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile(kQuotedEmpty)));
  driver::Process launcher = StartLauncher();
  HWND box = WaitInputBox(launcher);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Accept(box, c.typed));
  if (!c.accepted) {
    HWND info = driver::WaitForMessageBox(launcher.id(), "Information");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(driver::MessageBoxText(info), kWrongLength);
    EXPECT_TRUE(driver::PressDialogButton(info, IDOK));
    EXPECT_NE(BoxAfterARunWithoutQuestion(launcher), nullptr);
    EXPECT_EQ(StoredSettings(), SettingsFile(kQuotedEmpty));
    return;
  }
  ASSERT_NE(WaitQuestion(launcher), nullptr);
  EXPECT_TRUE(StoresClientCode(c.typed)) << StoredSettings();
  HWND button = ButtonOf(launcher);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(driver::TextOf(button), c.caption);
  ASSERT_TRUE(AnswerQuestion(launcher, true));
  ExpectConnectRun(button, c.connect, CaptionWithCode(c.typed));
}
INSTANTIATE_TEST_SUITE_P(Cases, TypedCode, testing::Values(
  TypedCase{"Four", "1234", false, "", ""},
  TypedCase{"Six", "123456", false, "", ""},
  TypedCase{"BlanksInside", "1 3 5", true, CaptionWithCode("1 3 5"), "-id:1 3 5 -autoreconnect -connect " + kServer},
  TypedCase{"FiveBlanks", "     ", true, kConnectCaption, " -connect " + kServer},  // five blanks count as no code
  TypedCase{"CroatianLetters", "čćžšđ", true, CaptionWithCode("čćžšđ"),
            "-id:čćžšđ -autoreconnect -connect " + kServer}),
  [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

struct StoredCase {
  const char* name;
  std::string fileBytes;
  std::string fieldOnF9;  // what F9's input box then shows
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredCode : public Settings, public testing::WithParamInterface<StoredCase> {};

// A stored code of any length is used trimmed, without the box; F9 shows it
// (a value beyond 255 characters whole, cut at 1023 by the reader).
TEST_P(StoredCode, IsUsedWithoutTheBoxAndShownOnF9) {
  const StoredCase& c = GetParam();
  ASSERT_TRUE(folder_->Write("Zelvan.ini", c.fileBytes));
  driver::Process launcher = StartLauncher();
  ASSERT_NE(WaitMainWindow(launcher), nullptr) << "the start-up question comes without a box";
  EXPECT_TRUE(driver::TopWindowsOf(launcher.id(), {std::string(""), std::string("ZelvanToolkitWindow")}).empty());
  HWND box = PressF9(launcher);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::TextOf(Field(box)), c.fieldOnF9);
  EXPECT_EQ(folder_->Read("Zelvan.ini"), c.fileBytes) << "nothing written";
}
INSTANTIATE_TEST_SUITE_P(Cases, StoredCode, testing::Values(
  StoredCase{"FourCharacters", SettingsFile("ABCD"), "ABCD"},
  StoredCase{"BlanksAround", "[Main]\r\nKlijent=   \"  AB12C \"\r\nServer=x\r\n", "AB12C"},
  StoredCase{"LongerThanTheReader", SettingsFile(std::string(1500, 'k')), std::string(1023, 'k')}),
  [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// Typing stops at 255 characters.
TEST_F(Settings, TypingStopsAt255Characters) {
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("")));
  driver::Process launcher = StartLauncher();
  HWND box = WaitInputBox(launcher);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(driver::BringToForeground(box));
  // The Backspace after the last letter shows when every letter was taken.
  driver::TypeText(std::string(260, 'x'));
  driver::PressKey(VK_BACK);
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::TextOf(Field(box)) == std::string(254, 'x'); }))
      << driver::TextOf(Field(box)).size() << " characters after the Backspace";
}

struct ArgumentCase {
  const char* name;
  std::string commandLine;
  bool boxOpens;
  std::string field;         // the box's starting text
  std::string storedCode;    // "Klijent" once the box is there or the question asked (kQuotedEmpty: kept)
  std::string connect;       // without a box: the connect parameters after "&Ne"
};
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

class Argument : public Settings, public testing::WithParamInterface<ArgumentCase> {};

// A 5-character argument is stored without the box (5 blanks open it with
// the blanks in the field); other lengths are ignored.
TEST_P(Argument, FiveCharactersAreTakenOthersIgnored) {
  const ArgumentCase& c = GetParam();
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile(kQuotedEmpty)));
  driver::Process launcher = StartLauncher(c.commandLine);
  if (c.boxOpens) {
    HWND box = WaitInputBox(launcher);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(driver::TextOf(Field(box)), c.field);
    EXPECT_TRUE(StoresClientCode(c.storedCode)) << StoredSettings();
    ASSERT_TRUE(PressBoxButton(box, "Prekid"));
    EXPECT_EQ(AnswerBox(launcher, "", IDNO), kWorkWithoutCode);
    EXPECT_NE(BoxAfterARunWithoutQuestion(launcher), nullptr);
    EXPECT_TRUE(NoServerStarted()) << "declined: no connection, not even with an argument";
  } else {
    ASSERT_NE(WaitQuestion(launcher), nullptr);
    EXPECT_TRUE(driver::TopWindowsOf(launcher.id(), {std::string(""), std::string("ZelvanToolkitWindow")}).empty());
    EXPECT_TRUE(StoresClientCode(c.storedCode)) << StoredSettings();
    HWND button = ButtonOf(launcher);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(driver::TextOf(button), CaptionWithCode(c.storedCode));
    ASSERT_TRUE(AnswerQuestion(launcher, false));  // a code from the command line connects all the same
    ExpectConnectRun(button, c.connect, CaptionWithCode(c.storedCode));
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, Argument, testing::Values(
  ArgumentCase{"QuotedWithBlanks", "\" 2 4 \"", false, "", " 2 4 ", "-id:2 4 -autoreconnect -connect " + kServer},
  ArgumentCase{"FiveBlanks", "\"     \"", true, "     ", "     ", ""},
  ArgumentCase{"Four", "1234", true, "", kQuotedEmpty, ""},
  ArgumentCase{"Six", "123456", true, "", kQuotedEmpty, ""},
  ArgumentCase{"Empty", "\"\"", true, "", kQuotedEmpty, ""}),
  [](const testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

// A code from the command line connects whatever the answer: "&Ne" too.
TEST_F(Settings, ArgumentCodeConnectsAfterNoToo) {
  ASSERT_TRUE(folder_->Remove("Zelvan.ini"));
  driver::TcpListener helpDesk(kHelpDeskPort);
  ASSERT_TRUE(helpDesk.ok()) << helpDesk.error();
  driver::Process launcher = StartLauncher("12345");
  ASSERT_TRUE(AnswerQuestion(launcher, false));
  EXPECT_EQ(StoredSettings(), SettingsFile("12345"));
  ASSERT_TRUE(driver::WaitUntil([&] { return ServerRuns().size() >= 3; }, kConnectRunTimeout));
  EXPECT_EQ(ServerParameters(ServerRuns()),
            (std::vector<std::string>{"-kill", "-run", "-id:12345 -autoreconnect -connect " + kServer}));
  ASSERT_TRUE(helpDesk.WaitForBytes(0, kIdBlockSize));
  EXPECT_EQ(helpDesk.Connections()[0].received.substr(0, 8), "ID:12345");
}

// F9 reads the file again: a server edited by hand counts at once, and the
// check box cleared gives the plain connect text.
TEST_F(Settings, F9RereadsTheFileAndTheClearedCheckBoxConnectsPlainly) {
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("AAAAA")));
  driver::TcpListener helpDesk(kHelpDeskPort);
  ASSERT_TRUE(helpDesk.ok()) << helpDesk.error();
  driver::Process launcher = StartLauncher();
  HWND main = WaitMainWindow(launcher);
  ASSERT_NE(main, nullptr);
  HWND check = nullptr;
  for (HWND c : driver::ChildrenOf(main))
    if ((driver::StyleOf(c) & BS_TYPEMASK) == BS_AUTOCHECKBOX && driver::ClassOf(c) == "Button") check = c;
  ASSERT_NE(check, nullptr);
  ASSERT_TRUE(driver::ClickCentreOf(check));
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::CheckStateOf(check) == BST_UNCHECKED; }));

  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("BBBBB", "127.0.0.1")));
  HWND box = PressF9(launcher);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::TextOf(Field(box)), "BBBBB");
  ASSERT_TRUE(PressBoxButton(box, "U redu"));
  ASSERT_TRUE(AnswerQuestion(launcher, true));
  ASSERT_TRUE(driver::WaitUntil([&] { return ServerRuns().size() >= 3; }, kConnectRunTimeout));
  EXPECT_EQ(ServerRuns()[2].parameters, "-id:BBBBB -connect 127.0.0.1");
  EXPECT_TRUE(helpDesk.WaitForBytes(0, 8));

  // Deleted meanwhile: F9 makes it anew and the box starts empty.
  ASSERT_TRUE(folder_->Remove("Zelvan.ini"));
  box = PressF9(launcher);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::TextOf(Field(box)), "");
  EXPECT_EQ(StoredSettings(), kCreatedFile);
}

// A folder with Croatian letters in its name works like any other.
TEST_F(Settings, FolderWithCroatianLettersGetsItsFile) {
  auto folder = StageFolder("Zelvan čćžšđ ČĆŽŠĐ");
  ASSERT_TRUE(folder->Remove("Zelvan.ini"));
  driver::Process launcher = StartLauncher("", folder.get());
  HWND box = WaitInputBox(launcher);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(folder->Read("Zelvan.ini"), kCreatedFile);
  ASSERT_TRUE(Accept(box, "ŠĐ123"));
  EXPECT_NE(WaitQuestion(launcher), nullptr);
  EXPECT_EQ(folder->Read("Zelvan.ini"), SettingsFile("ŠĐ123"));
  launcher.Kill();
}

// A file without the keys is read as empty and only "Klijent" is added.
TEST_F(Settings, FileWithoutTheKeysIsNotRepaired) {
  ASSERT_TRUE(folder_->Write("Zelvan.ini", "[Other]\r\nx=1\r\n"));
  driver::Process launcher = StartLauncher();
  HWND box = WaitInputBox(launcher);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Accept(box, "CCCCC"));
  EXPECT_NE(WaitQuestion(launcher), nullptr);
  const std::string stored = StoredSettings();
  EXPECT_EQ(stored.rfind("[Other]\r\nx=1\r\n", 0), 0u) << stored;
  EXPECT_NE(stored.find("[Main]\r\nKlijent=CCCCC\r\n"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("Server"), std::string::npos) << stored;
}

// Makes a file or folder read-only for everyone, root included: a read-only
// bind mount in the test's own mount namespace, made by the Unix mount
// started through Wine. Undone (lazily, the launcher's folder may be busy)
// when it goes out of scope.
class ReadOnlyMount {
 public:
  explicit ReadOnlyMount(const std::string& windowsPath)
      : windowsPath_(windowsPath), unixPath_(UnixPathOf(windowsPath)) {
    mounted_ = RunUnix("Z:\\usr\\bin\\mount --bind -o ro \"" + unixPath_ + "\" \"" + unixPath_ + "\"");
  }
  ~ReadOnlyMount() {
    if (!mounted_) return;
    RunUnix("Z:\\usr\\bin\\umount -l \"" + unixPath_ + "\"");
    driver::WaitUntil([this] { return !IsReadOnly(); });
  }
  // True while a write into the mounted file or folder fails.
  bool IsReadOnly() const {
    const DWORD attributes = GetFileAttributesA(windowsPath_.c_str());
    const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    const std::string probe = folder ? windowsPath_ + "\\probe.txt" : windowsPath_;
    const HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 folder ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return true;
    CloseHandle(h);
    if (folder) DeleteFileA(probe.c_str());
    return false;
  }
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
  // Started and in effect.
  bool Active() const { return mounted_ && driver::WaitUntil([this] { return IsReadOnly(); }); }

 private:
  static std::string UnixPathOf(const std::string& windowsPath) {
    std::string path = windowsPath.substr(2);  // "Z:"
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    return path;
  }
  // Wine starts a Unix program through CreateProcessA, but its handle
  // cannot be waited on: the caller polls for the effect.
  static bool RunUnix(const std::string& commandLine) {
    std::string line = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
      return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
  }
  std::string windowsPath_;
  std::string unixPath_;
  bool mounted_ = false;
};

const std::string kOpenError = "Error opening a file INI. DOS ERROR:  5";

// No write rights and no file: the error box at the creation, at the read
// and at the store; the typed code still leads on to the question.
TEST_F(Settings, FolderWithoutWriteRightsShowsTheErrorAtEveryBegin) {
  ASSERT_TRUE(folder_->Remove("Zelvan.ini"));
  ReadOnlyMount readOnly(folder_->path());
  ASSERT_TRUE(readOnly.Active());
  {
    driver::Process launcher = StartLauncher();
    EXPECT_EQ(AnswerBox(launcher, "Information", IDOK), kOpenError) << "creation";
    EXPECT_EQ(AnswerBox(launcher, "Information", IDOK), kOpenError) << "read";
    HWND box = WaitInputBox(launcher);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(driver::TextOf(Field(box)), "");
    ASSERT_TRUE(Accept(box, "DDDDD"));
    EXPECT_EQ(AnswerBox(launcher, "Information", IDOK), kOpenError) << "store";
    EXPECT_NE(WaitQuestion(launcher), nullptr);
    EXPECT_FALSE(folder_->Exists("Zelvan.ini"));
    launcher.Kill();
    launcher.WaitExit();
  }
}

// A read-only file: reads work, the accepted code is not stored, no box.
TEST_F(Settings, ReadOnlyFileIsReadAndWritesFailSilently) {
  ASSERT_TRUE(folder_->Write("Zelvan.ini", SettingsFile("")));
  ReadOnlyMount readOnly(folder_->PathOf("Zelvan.ini"));
  ASSERT_TRUE(readOnly.Active());
  {
    driver::Process launcher = StartLauncher();
    HWND box = WaitInputBox(launcher);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Accept(box, "EEEEE"));
    EXPECT_NE(WaitQuestion(launcher), nullptr);
    EXPECT_EQ(driver::AnyMessageBoxOf(launcher.id()), nullptr);
    EXPECT_EQ(StoredSettings(), SettingsFile(""));
    launcher.Kill();
    launcher.WaitExit();
  }
}

}  // namespace
