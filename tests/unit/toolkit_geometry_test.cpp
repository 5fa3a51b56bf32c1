// Geometry of the toolkit's controls: fonts, labels, images, the owner-drawn button.
#include <gtest/gtest.h>

#include "case_name.h"
#include "toolkit/fonts.h"
#include "toolkit/image_fit.h"
#include "toolkit/label_size.h"
#include "toolkit/owner_button_layout.h"

// RECT has no equality or stream output of its own; these let EXPECT_EQ compare layout rectangles
// and print them as (left,top)-(right,bottom) when a check fails.
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

// Points times dots per inch over 72, rounded to nearest: 12 pt at 96 dpi is exactly 16, and 9 pt
// at 120 dpi is exactly 15.
TEST(FontHeight, IsPointsTimesDpiOver72Rounded) {
  EXPECT_EQ(tk::FontPixelHeight(12, 96), 16);
  EXPECT_EQ(tk::FontPixelHeight(9, 96), 12);
  EXPECT_EQ(tk::FontPixelHeight(10, 96), 13);  // 13.33
  EXPECT_EQ(tk::FontPixelHeight(10, 120), 17);  // 16.67
  EXPECT_EQ(tk::FontPixelHeight(9, 120), 15);
}

// Controls of one face, size and weight share one font object; the face
// name is compared as GDI compares it, without regard to case.
TEST(SharedFont, OneObjectForEachFaceSizeAndWeight) {
  HFONT bold12 = tk::SharedPointFont("calibri", 12, true);
  ASSERT_NE(bold12, nullptr);
  EXPECT_EQ(tk::SharedPointFont("calibri", 12, true), bold12);
  EXPECT_EQ(tk::SharedPointFont("Calibri", 12, true), bold12);
  HFONT others[] = {tk::SharedPointFont("calibri", 12, false), tk::SharedPointFont("calibri", 10, true),
                    tk::SharedPointFont("Arial", 12, true)};
  for (HFONT other : others) EXPECT_NE(other, bold12);
  LOGFONTA font{};
  // The stored height is the negative pixel height, which in a LOGFONT asks GDI for the character
  // height rather than the cell height; the face name keeps the case of the first request.
  ASSERT_EQ(GetObjectA(bold12, sizeof font, &font), static_cast<int>(sizeof font));
  EXPECT_EQ(font.lfHeight, -tk::FontPixelHeight(12, tk::ScreenDotsPerInch()));
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_STREQ(font.lfFaceName, "calibri");
}

// Bold label heights follow the point size unevenly: 12, 10 and 9 points give 28, 22 and 21.
TEST(LabelHeight, FollowsTheFontSize) {
  EXPECT_EQ(tk::LabelHeight(12, true), 28);
  EXPECT_EQ(tk::LabelHeight(10, true), 22);
  EXPECT_EQ(tk::LabelHeight(9, true), 21);
  EXPECT_EQ(tk::LabelHeight(10, false), 26);  // a value set later: always + 16
  EXPECT_EQ(tk::LabelHeight(12, false), 28);
}

// The third argument is the bold flag and the fourth the themed flag; a single ampersand marks a
// mnemonic and takes no width, while a doubled one stands for a literal ampersand and is measured.
TEST(LabelWidth, IsTheTextWidthAndAmpersandTakesNoRoom) {
  HFONT font = tk::CreatePointFont("Arial", 12, true);
  const int plain = tk::LabelWidth(font, "Klijent:", true, false);
  EXPECT_GT(plain, 0);
  EXPECT_EQ(tk::LabelWidth(font, "", true, false), 0);
  EXPECT_EQ(tk::LabelWidth(font, "", true, true), 0);
  EXPECT_EQ(tk::LabelWidth(font, "&Klijent:", true, false), plain);
  EXPECT_GT(tk::LabelWidth(font, "Klijent:", true, true), plain);   // one blank more when themed
  EXPECT_EQ(tk::LabelWidth(font, "Klijent:", false, true), plain);  // only for bold texts
  EXPECT_GT(tk::LabelWidth(font, "A&&B", true, false), tk::LabelWidth(font, "AB", true, false));
  DeleteObject(font);
}

// W and H are the control's size and w and h the image's; the expected rectangle is where the
// scaled image lands inside the control.
struct FitCase { int W, H, w, h; RECT expected; };
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.w << "x" << c.h << " in " << c.W << "x" << c.H; }
class ImageFit : public testing::TestWithParam<FitCase> {};
TEST_P(ImageFit, KeepsTheAspectRatioAndCentres) {
  const FitCase& c = GetParam();
  EXPECT_EQ(tk::FitImage(c.W, c.H, c.w, c.h), c.expected);
}
// For a 200x50 image in a 100x100 control the scale is one half, giving 100x25; the 75 spare
// pixels split with integer division, so the top is 37 and the bottom 37 + 25 = 62.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFit, testing::Values(
  FitCase{420, 80, 420, 81, {3, 0, 417, 80}},      // the logo: 414 x 80, 3-pixel margins
  FitCase{420, 1, 420, 1, {0, 0, 420, 1}},         // the separator fills its control
  FitCase{48, 48, 48, 48, {0, 0, 48, 48}},
  FitCase{100, 100, 200, 50, {0, 37, 100, 62}},    // wider than the control: full width
  FitCase{100, 100, 50, 200, {37, 0, 62, 100}}), case_name::ByPrintTo());  // taller: full height

// In the normal state the dark shadow frame is the item's edge, the highlight is one pixel in and
// the face two in; focus adds a black frame on the outer pixel, so every inner frame moves in by
// one and the focus rectangle matches the face.
TEST(OwnerButtonLayout, EdgeFaceAndCaptionInEachState) {
  const RECT item{0, 0, 200, 60};
  auto normal = tk::LayOutOwnerButton(item, false, false);
  EXPECT_FALSE(normal.blackFrame);
  EXPECT_EQ(normal.darkShadowFrame, item);
  EXPECT_EQ(normal.highlightFrame, (RECT{1, 1, 199, 59}));
  EXPECT_EQ(normal.face, (RECT{2, 2, 198, 58}));
  EXPECT_EQ(normal.captionArea, normal.face);
  EXPECT_FALSE(normal.focusRectangle);

  auto focused = tk::LayOutOwnerButton(item, true, false);
  EXPECT_TRUE(focused.blackFrame);
  EXPECT_EQ(focused.darkShadowFrame, (RECT{1, 1, 199, 59}));  // the edge moves in by one
  EXPECT_EQ(focused.face, (RECT{3, 3, 197, 57}));
  EXPECT_TRUE(focused.focusRectangle);
  EXPECT_EQ(focused.focusRect, (RECT{3, 3, 197, 57}));

  // Pressed and focused, the caption area starts from the focused face {3,3,197,57} and only its
  // left and top move, so the text shifts while right and bottom stay at 197 and 57.
  auto pressed = tk::LayOutOwnerButton(item, true, true);
  EXPECT_EQ(pressed.captionArea, (RECT{5, 4, 197, 57}));  // 2 right, 1 down
  EXPECT_TRUE(pressed.focusRectangle);
}

// Each channel is scaled by 97 percent and rounded to nearest with halves up: 250 gives 242.5 and
// becomes 243, 255 gives 247.35 and becomes 247.
TEST(OwnerButtonLayout, PressedFaceIs97Percent) {
  EXPECT_EQ(tk::PressedFace({30, 30, 30}), (tk::Rgb{29, 29, 29}));
  EXPECT_EQ(tk::PressedFace({250, 100, 0}), (tk::Rgb{243, 97, 0}));
  EXPECT_EQ(tk::PressedFace({255, 255, 255}), (tk::Rgb{247, 247, 247}));
}

// Only the CR LF pair splits; a lone LF stays inside its line, and a trailing CR LF yields an
// empty last line.
TEST(OwnerButtonLayout, CaptionLinesSplitAtCrLf) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(tk::CaptionLines("Klikni za spajanje"), Lines{"Klikni za spajanje"});
  EXPECT_EQ(tk::CaptionLines("Klikni za spajanje\r\n[12345]"), (Lines{"Klikni za spajanje", "[12345]"}));
  EXPECT_EQ(tk::CaptionLines("a\r\n"), (Lines{"a", ""}));
  EXPECT_EQ(tk::CaptionLines("a\nb"), Lines{"a\nb"});
}
