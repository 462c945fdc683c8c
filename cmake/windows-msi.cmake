# Builds OUT/NAME.msi, the installer of the 32-bit program, from WXS with
# wixl (Debian's msitools), the same bytes from the same files:
#   the upgrade code  UPGRADE_CODE, never changed, so a newer version replaces an older one
#   the product code  made from the version, new with each version as an upgrade needs
#   the package code  made from the files the package carries, new whenever one changes
# wixl stamps its summary information with a random package code and the
# clock, and the cabinet with the files' times (read as local times): the
# files are staged with SOURCE_DATE_EPOCH's time, wixl runs in UTC, and its
# summary is pinned afterwards (tools/pin-msi-summary.py).
set(exe ${BUILD}/win32/penplot.exe)
if(NOT EXISTS ${exe})
  message(FATAL_ERROR "The installer needs ${exe}: build it first with 'make win32'.")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/source-date-epoch.cmake)
set(stage ${STAGE}/msi)
file(REMOVE_RECURSE ${stage})
stage_release_files(${stage} ${exe} ${ICON} ${LICENCE})

string(UUID product_code NAMESPACE ${UPGRADE_CODE} NAME "product ${VERSION}" TYPE SHA1 UPPER)
set(contents "${VERSION}")
foreach(file ${WXS} ${stage}/penplot.exe ${stage}/penplot.ico ${stage}/LICENSE.txt)
  file(SHA256 ${file} hash)
  string(APPEND contents " ${hash}")
endforeach()
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "package ${contents}" TYPE SHA1 UPPER)

find_program(WIXL wixl REQUIRED)
set(msi ${OUT}/${NAME}.msi)
file(REMOVE ${msi})
# wixl takes the files by names relative to the folder it runs in.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
    ${WIXL} --arch x86 -o ${msi} -D Version=${VERSION} -D UpgradeCode=${UPGRADE_CODE}
      -D ProductCode=${product_code} -D PackageCode=${package_code}
      -D Exe=penplot.exe -D Icon=penplot.ico -D Licence=LICENSE.txt ${WXS}
  WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
if(NOT failed)
  execute_process(COMMAND ${PIN_SUMMARY} ${msi} {${package_code}} ${SOURCE_DATE_EPOCH}
    RESULT_VARIABLE failed)
endif()
if(failed)
  file(REMOVE ${msi})
  message(FATAL_ERROR "Could not write ${msi}")
endif()
message(STATUS "Wrote ${msi}")
