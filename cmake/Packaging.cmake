# The Linux program as a Debian package, and the two Windows programs as a zip
# and an installer for Windows users, all written to build/ by `make package`:
#   build/penplot_<version>_amd64.deb   the `package` target (CPack)
#   build/penplot-<version>-windows.zip the `windows_zip` target
#   build/penplot-<version>.msi         the `windows_msi` target (the 32-bit program's installer)
# The desktop file, the icon theme's icons and the window's class all carry
# the application's id.
include(GNUInstallDirs)
set(PENPLOT_PACKAGES_DIR ${PROJECT_SOURCE_DIR}/build CACHE PATH
  "Where `make package` writes the .deb and the Windows zip")
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})

install(TARGETS penplot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped as Debian's dh_strip does: the compiler's .comment notes go too.
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
  --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/penplot\"
  COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${packaging}/linux/${PENPLOT_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/linux/${PENPLOT_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/linux/copyright DESTINATION ${doc_dir})

# The icon theme's sizes, drawn from the same text as the Windows icon.
set(package_files)
foreach(side 16 22 24 32 48 64 128 256)
  set(png ${generated}/icons/${side}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons
    COMMAND make_icon ${PROJECT_SOURCE_DIR}/app/penplot_icon.txt ${png} ${side}
    DEPENDS make_icon ${PROJECT_SOURCE_DIR}/app/penplot_icon.txt)
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps
    RENAME ${PENPLOT_APP_ID}.png)
  list(APPEND package_files ${png})
endforeach()

# Debian wants these compressed, reproducibly (no name or time inside).
foreach(file changelog:${doc_dir} penplot.1:${CMAKE_INSTALL_MANDIR}/man1)
  string(REPLACE ":" ";" parts ${file})
  list(GET parts 0 name)
  list(GET parts 1 destination)
  add_custom_command(OUTPUT ${generated}/${name}.gz
    COMMAND sh -c "gzip -9nc '${packaging}/linux/${name}' >'${generated}/${name}.gz'"
    DEPENDS ${packaging}/linux/${name})
  install(FILES ${generated}/${name}.gz DESTINATION ${destination})
  list(APPEND package_files ${generated}/${name}.gz)
endforeach()
add_custom_target(package_files ALL DEPENDS ${package_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PENPLOT_PACKAGES_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT "penplot maintainers <maintainers@users.noreply.c-seed-cf9122a4.example>")
set(CPACK_DEBIAN_FILE_NAME ${PROJECT_NAME}_${PROJECT_VERSION}_amd64.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "draw the graph of a function with a pen
Penplot opens one window with a picture area and one button. A press of the
button draws the axes, the curve of y = sin(x)*cos(x/6) for x from near 0 to
4 pi as a thick blue line, and the formula as a caption near the top.")
# CPack stamps the members with SOURCE_DATE_EPOCH, but gives the .deb's own
# three members the modes the umask leaves: these are pinned afterwards.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb-post-build.cmake)
include(CPack)

# The Windows programs come from the trees beside this one (`make win32 win64`);
# the read-me and the licence have the line ends Notepad wants.
configure_file(${packaging}/windows/README.txt.in ${generated}/windows/README.txt @ONLY
  NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${generated}/windows/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_SOURCE_DIR}/build -DSOURCE=${PROJECT_SOURCE_DIR}
    -DREADME=${generated}/windows/README.txt -DLICENCE=${generated}/windows/LICENSE.txt
    -DNAME=${PROJECT_NAME}-${PROJECT_VERSION} -DOUT=${PENPLOT_PACKAGES_DIR} -DSTAGE=${generated}/windows
    -P ${PROJECT_SOURCE_DIR}/cmake/windows-zip.cmake
  VERBATIM)

# build/penplot-<version>.msi, the installer of the 32-bit program. Its
# upgrade code stays the same for every version of penplot.
add_custom_target(windows_msi
  COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_SOURCE_DIR}/build -DSOURCE=${PROJECT_SOURCE_DIR}
    -DWXS=${packaging}/windows/penplot.wxs -DICON=${PROJECT_SOURCE_DIR}/build/win32/app/penplot.ico
    -DLICENCE=${generated}/windows/LICENSE.txt -DVERSION=${PROJECT_VERSION}
    -DUPGRADE_CODE=F5239BA0-D258-4EFC-9B7A-9A8FEC267737
    -DPIN_SUMMARY=${PROJECT_SOURCE_DIR}/tools/pin-msi-summary.py
    -DNAME=${PROJECT_NAME}-${PROJECT_VERSION} -DOUT=${PENPLOT_PACKAGES_DIR} -DSTAGE=${generated}/windows
    -P ${PROJECT_SOURCE_DIR}/cmake/windows-msi.cmake
  VERBATIM)
