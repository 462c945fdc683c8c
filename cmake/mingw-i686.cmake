# The product: a 32-bit Windows program.
set(MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Keep doubles in SSE registers so that rounding to double happens where the
# code says, exactly as on x86-64; long double stays on the x87 unit.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
