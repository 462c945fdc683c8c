# Run by CPack once the .deb is written (CPACK_POST_BUILD_SCRIPTS): its ar
# members' modes made independent of the umask.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/pin-deb-modes.py ${CPACK_PACKAGE_FILES}
  COMMAND_ERROR_IS_FATAL ANY)
