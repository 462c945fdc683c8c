# Puts the 32-bit program, its 64-bit twin and the read-me into
# OUT/NAME-windows.zip, under one folder NAME:
#   NAME/penplot.exe  NAME/64-bit/penplot.exe  NAME/README.txt
# Both keep the name penplot.exe, which the program's title is made from.
foreach(bits 32 64)
  set(exe ${BUILD}/win${bits}/penplot.exe)
  if(NOT EXISTS ${exe})
    message(FATAL_ERROR "The Windows zip needs ${exe}: build it first with 'make win${bits}'.")
  endif()
endforeach()
set(folder ${STAGE}/${NAME})
file(REMOVE_RECURSE ${folder})
file(COPY ${BUILD}/win32/penplot.exe ${README} DESTINATION ${folder})
file(COPY ${BUILD}/win64/penplot.exe DESTINATION ${folder}/64-bit)
set(zip ${OUT}/${NAME}-windows.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${NAME}
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not write ${zip}")
endif()
message(STATUS "Wrote ${zip}")
