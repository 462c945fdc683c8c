// TApplication: the program's application object, from the backend of the platform being built.
#pragma once

#ifdef _WIN32
#include "winkit/win32/application.h"
#else
#include "winkit/gtk/application.h"
#endif
