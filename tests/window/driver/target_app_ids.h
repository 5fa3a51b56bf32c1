// What the driver's target program shows, shared by it and its self-tests.
#pragma once
#include <windows.h>

namespace target_app {

inline constexpr char kWindowClass[] = "DriverTargetWindow";
inline constexpr char kTitle[] = "Ciljni prozor šđčćž";
inline constexpr char kChildTitle[] = "Dijete";
inline constexpr char kLogFile[] = "target.log";

inline constexpr int kButtonId = 101, kLabelId = 102, kCheckId = 103, kEditId = 104;
inline constexpr char kButtonText[] = "Gumb";
inline constexpr char kLabelText[] = "Oznaka";
inline constexpr char kCheckText[] = "Kvačica";
inline constexpr RECT kButtonRect{10, 10, 110, 40};
inline constexpr RECT kLabelRect{10, 50, 210, 70};
inline constexpr RECT kCheckRect{10, 80, 160, 100};
inline constexpr RECT kEditRect{10, 110, 210, 134};

// A square painted in the client area, for pixel reads.
inline constexpr RECT kSquareRect{250, 10, 310, 70};
inline constexpr COLORREF kSquareColor = RGB(12, 200, 34);

inline constexpr char kClickedPrefix[] = "Pritisnut ";
inline constexpr char kAnswerPrefix[] = "Odgovor ";
inline constexpr char kClientClickPrefix[] = "Klik ";  // a click on the bare client area
inline constexpr char kDoubleClickText[] = "Dvoklik";
inline constexpr char kBoxTitle[] = "Pitanje";
inline constexpr char kBoxText[] = "Poruka s tipke F2";
inline constexpr char kUntitledBoxText[] = "Bez naslova";

inline constexpr int kClosedExitCode = 7;

}  // namespace target_app
