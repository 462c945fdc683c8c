# Included by the packaging scripts: SOURCE_DATE_EPOCH, the time every file of
# a release is stamped with, from the environment (the Makefile takes it
# from the last commit) or else from the last commit of SOURCE's history.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${SOURCE} log -1 --format=%ct
    OUTPUT_VARIABLE SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "No time to stamp the release with: set SOURCE_DATE_EPOCH "
    "(seconds since 1970) where ${SOURCE} is not a git checkout.")
endif()

# Copies FILES into FOLDER as a release holds them: read-only for all but
# the owner whatever the umask, stamped with SOURCE_DATE_EPOCH.
function(stage_release_files folder)
  file(MAKE_DIRECTORY ${folder})
  foreach(source ${ARGN})
    get_filename_component(name ${source} NAME)
    if(name MATCHES "\\.exe$")
      set(mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
      set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    file(COPY ${source} DESTINATION ${folder} FILE_PERMISSIONS ${mode})
    execute_process(COMMAND touch -h -d @${SOURCE_DATE_EPOCH} ${folder}/${name} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  file(CHMOD ${folder} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  execute_process(COMMAND touch -h -d @${SOURCE_DATE_EPOCH} ${folder} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
