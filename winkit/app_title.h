// The application's title when the program sets none: the program file's name
// without folder and without everything from its first full stop, its first
// letter as stored and the rest in lower case: "Penplot" for PENPLOT.EXE,
// "penplot" for penplot.exe.
#pragma once

#include <string>
#include <string_view>

namespace winkit {

std::u16string TitleFromProgramPath(std::u16string_view path);

}  // namespace winkit

namespace winkit {

// The same for a UTF-8 path; a path that is not UTF-8 gives its file name's
// bytes as they are.
std::string TitleFromProgramPath(std::string_view path);

}  // namespace winkit
