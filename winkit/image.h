// TImage: the picture area, from the backend of the platform being built.
#pragma once

#ifdef _WIN32
#include "winkit/win32/image.h"
#else
#include "winkit/gtk/image.h"
#endif
