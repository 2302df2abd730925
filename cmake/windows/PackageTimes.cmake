# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# Run by CPack once it has installed the files to package, before the zip
# or the installer is made from them: every file and folder gets the time
# of SOURCE_DATE_EPOCH (the last commit), which the zip and the installer
# store with each file, in place of the time of the build.
if(NOT CPACK_FACTORIZER_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no time to give the packaged files: ${CPACK_FACTORIZER_SOURCE_DATE_EPOCH}")
endif()
execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -exec
                        touch -h -d "@${CPACK_FACTORIZER_SOURCE_DATE_EPOCH}" {} +
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot set the times of ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
