# The program a Windows tree builds, inspected by a test built in that same
# tree (tests/win/shipped_exe_test.cpp), so the check needs no other tree.
#   penplot_shipped_exe_test(<test name> [<runner of Windows programs>])
# Without a runner, the tree's emulator runs it, as it runs every test.
function(penplot_shipped_exe_test name)
  add_executable(shipped_exe_test ${PROJECT_SOURCE_DIR}/tests/win/shipped_exe_test.cpp
    ${PROJECT_SOURCE_DIR}/tools/pe_image.cpp)
  target_include_directories(shipped_exe_test PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(shipped_exe_test PRIVATE gtest)
  target_link_options(shipped_exe_test PRIVATE -static)
  add_dependencies(shipped_exe_test penplot)
  if(ARGN)
    set(command ${ARGN} $<TARGET_FILE:shipped_exe_test>)
  else()
    set(command shipped_exe_test)
  endif()
  # Named from its own folder: a Windows program takes no Unix path.
  add_test(NAME ${name} COMMAND ${command} $<TARGET_FILE_NAME:penplot>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:penplot>)
endfunction()
