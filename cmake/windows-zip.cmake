# Puts the 32-bit program, its 64-bit twin, the read-me and the licence into
# OUT/NAME-windows.zip, under one folder NAME:
#   NAME/penplot.exe  NAME/64-bit/penplot.exe  NAME/README.txt  NAME/LICENSE.txt
# Both keep the name penplot.exe, which the program's title is made from. The
# same files give the same zip (Info-ZIP's, as CMake's own writes each file's
# change time): members in a fixed order, with fixed modes, no owners and
# SOURCE_DATE_EPOCH's time, written in UTC as the members' DOS times are local.
foreach(bits 32 64)
  set(exe ${BUILD}/win${bits}/penplot.exe)
  if(NOT EXISTS ${exe})
    message(FATAL_ERROR "The Windows zip needs ${exe}: build it first with 'make win${bits}'.")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/source-date-epoch.cmake)
set(folder ${STAGE}/${NAME})
file(REMOVE_RECURSE ${folder})
stage_release_files(${folder}/64-bit ${BUILD}/win64/penplot.exe)
stage_release_files(${folder} ${BUILD}/win32/penplot.exe ${README} ${LICENCE})
set(zip ${OUT}/${NAME}-windows.zip)
file(REMOVE ${zip})
find_program(ZIP zip REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -X -D -q -9 ${zip}
    ${NAME}/penplot.exe ${NAME}/64-bit/penplot.exe ${NAME}/README.txt ${NAME}/LICENSE.txt
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not write ${zip}")
endif()
message(STATUS "Wrote ${zip}")
