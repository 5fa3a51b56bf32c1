// Pictures for image controls.
#include "toolkit/picture.h"

#include "toolkit/gdi_handles.h"
#include "toolkit/image_fit.h"

namespace tk {

// Tried first as a resource of the program's own module, then as a file path.
static HBITMAP LoadNamedBitmap(const std::string& name) {
  // Resource names are not case-sensitive; a file of that name is the fallback.
  auto bitmap = static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bitmap)
    bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  return bitmap;
}

HBITMAP MakeFittedPicture(const std::string& name, int width, int height) {
  // The loaded bitmap is deleted on return; only `picture` is handed back, to the caller.
  ScopedBitmap source(LoadNamedBitmap(name));
  if (!source.get()) return nullptr;
  BITMAP info{};
  // bmWidth and bmHeight are the source size that FitImage and StretchBlt use.
  GetObjectA(source.get(), sizeof info, &info);

  ScopedGetDC screen(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen.get(), width, height);
  // Destruction runs in reverse order, so both selects are undone before the DCs are deleted and
  // before `source` is deleted.
  ScopedMemoryDC target(screen.get()), from(screen.get());
  ScopedSelect selectTarget(target.get(), picture);
  ScopedSelect selectSource(from.get(), source.get());

  RECT all{0, 0, width, height};
  // The button-face colour shows wherever the fitted image does not cover the picture.
  FillRect(target.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
  RECT r = FitImage(width, height, info.bmWidth, info.bmHeight);
  // COLORONCOLOR drops rows and columns when shrinking instead of blending them.
  SetStretchBltMode(target.get(), COLORONCOLOR);
  StretchBlt(target.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, from.get(), 0, 0,
             info.bmWidth, info.bmHeight, SRCCOPY);
  return picture;
}

}  // namespace tk
