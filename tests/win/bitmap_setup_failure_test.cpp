// A picture whose set-up fails half-way, after its DIB is made and selected,
// must give back everything it took. The Windows platform with faults around
// it, told to fail every fill; the process's GDI objects are counted before
// and after many failed set-ups, deletions following the Windows rule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/faults/failing_platform.h"
#include "tests/support/gui_objects.h"
#include "tests/win/windows_delete_rule.h"
#include "winkit/bitmap.h"
#include "winkit/win32/drawing.h"
#include "winkit/win32/platform.h"

namespace {

// A memory DC with a DIB section selected: what a half-built bitmap holds.
struct HeldDib {
  HDC dc;
  HBITMAP dib;
  HGDIOBJ previous;
};

// Leaks made on purpose, and how many GDI objects each must show as.
TEST(BitmapSetupFailure, CounterSeesLeakedObjects) {
  struct Case {
    const char* what;
    int objects;
    std::function<std::function<void()>()> leak;  // returns what frees it
  };
  const Case cases[] = {
      {"10 pens", 10,
       [] {
         auto pens = std::make_shared<std::vector<HPEN>>();
         for (int i = 0; i < 10; ++i)
           pens->push_back(::CreatePen(PS_SOLID, 1 + i, RGB(i, 0, 0)));
         return [pens] {
           for (HPEN pen : *pens)
             ::DeleteObject(pen);
         };
       }},
      {"10 DIB sections selected into 10 memory DCs", 20,
       [] {
         auto held = std::make_shared<std::vector<HeldDib>>();
         const BITMAPINFO info = winkit::TopDownDibInfo(16, 16);
         for (int i = 0; i < 10; ++i) {
           void* bits = nullptr;
           HDC dc = ::CreateCompatibleDC(nullptr);
           HBITMAP dib = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
           held->push_back({dc, dib, ::SelectObject(dc, dib)});
         }
         return [held] {
           for (const HeldDib& h : *held) {
             ::SelectObject(h.dc, h.previous);
             ::DeleteObject(h.dib);
             ::DeleteDC(h.dc);
           }
         };
       }},
      {"a DIB deleted while selected, under the Windows rule", 1,
       [] {
         EXPECT_TRUE(wintest::FollowWindowsDeleteRule());
         const int refusedBefore = wintest::RefusedDeletions();
         const BITMAPINFO info = winkit::TopDownDibInfo(16, 16);
         void* bits = nullptr;
         HDC dc = ::CreateCompatibleDC(nullptr);
         HBITMAP dib = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
         ::SelectObject(dc, dib);
         EXPECT_FALSE(::DeleteObject(dib));
         EXPECT_EQ(wintest::RefusedDeletions(), refusedBefore + 1);
         ::DeleteDC(dc);
         return [dib] { EXPECT_TRUE(::DeleteObject(dib)); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.leak()();  // whatever the system makes once, on first use
    const int before = wintest::CountGuiObjects().gdi;
    const auto release = c.leak();
    EXPECT_EQ(wintest::CountGuiObjects().gdi, before + c.objects);
    release();
    EXPECT_EQ(wintest::CountGuiObjects().gdi, before);
  }
}

TEST(BitmapSetupFailure, FailedSetUpsHoldNoGdiObjects) {
  // Every fill fails, from the first on.
  faults::FailingPlatform platform(winkit::win32::ThePlatform(),
                                   {.plan = "fill:1+", .definition = std::nullopt});
  winkit::UsePlatform(platform);
  ASSERT_TRUE(wintest::FollowWindowsDeleteRule());
  const int refusedBefore = wintest::RefusedDeletions();
  const auto makeFailing = [] {
    try {
      TBitmap bitmap(536, 297, 96);
      ADD_FAILURE() << "the set-up did not fail";
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), "Filling failed");
    }
  };
  makeFailing();  // whatever the system makes once, on first use
  const int before = wintest::CountGuiObjects().gdi;
  for (int i = 0; i < 100; ++i)
    makeFailing();
  EXPECT_EQ(wintest::CountGuiObjects().gdi, before) << "GDI objects after 100 failed set-ups";
  EXPECT_EQ(wintest::RefusedDeletions(), refusedBefore) << "deletions of a bitmap still selected";
}

}  // namespace
