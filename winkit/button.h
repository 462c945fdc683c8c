// TButton: the push button, from the backend of the platform being built.
#pragma once

#ifdef _WIN32
#include "winkit/win32/button.h"
#else
#include "winkit/gtk/button.h"
#endif
