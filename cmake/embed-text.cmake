# Writes a C++ source that compiles the text of INPUT into the program as the
# embedded resource NAME (winkit/embedded_resources.h). Run with cmake -P.
file(READ "${INPUT}" text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw string's end marker")
endif()
get_filename_component(source "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Made by the build from ${source}; edit that file instead.
#include \"winkit/embedded_resources.h\"

namespace {
const winkit::EmbeddedResource kResource(\"${NAME}\", R\"embedded(${text})embedded\");
}  // namespace
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
