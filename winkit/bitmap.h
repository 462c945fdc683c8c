// TBitmap and its TCanvas: the platform's drawing service (GDI on a DIB
// section on Windows, the software canvas elsewhere), from the backend the
// build chose.
#pragma once

#if defined(WINKIT_BACKEND_WIN32)
#include "winkit/win32/bitmap.h"
#elif defined(WINKIT_BACKEND_GTK) || defined(WINKIT_BACKEND_WEB)
#include "winkit/soft_bitmap.h"
#else
#error "no class layer backend chosen: the build defines WINKIT_BACKEND_<name>"
#endif
