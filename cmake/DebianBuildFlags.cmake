# The hardening every Debian package is built with, as dpkg-buildflags gives
# it with hardening=+all: stack protector, _FORTIFY_SOURCE, format checks,
# full RELRO with immediate binding (PIE is GCC's default on Debian). The
# optimisation and debugging levels stay the build type's (-O3, no -g: the
# package strips the program anyway), and file paths are mapped by the
# project itself for every build.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags (Debian package dpkg-dev) is missing: "
    "the Linux program is built without Debian's hardening flags.")
  return()
endif()

function(penplot_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

penplot_debian_flags(CPPFLAGS cpp_flags)
penplot_debian_flags(CXXFLAGS cxx_flags)
penplot_debian_flags(LDFLAGS ld_flags)
add_compile_options(${cpp_flags} ${cxx_flags})
add_link_options(${ld_flags})
