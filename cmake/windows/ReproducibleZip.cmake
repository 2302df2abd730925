# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT
#
# Run by CPack after it has made a package: the zip is written again by
# tools/reproducible-zip.py, its entries sorted by name and stored with the
# time of SOURCE_DATE_EPOCH and nothing of the build machine (CPack's own
# zip lists them in the order the file system gives, with the times of
# their last access and change and the owner's ids), so that the same
# commit gives the same zip, byte for byte.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(COMMAND python3 "${CPACK_FACTORIZER_SOURCE_DIR}/tools/reproducible-zip.py"
                            "${package}" "${CPACK_FACTORIZER_SOURCE_DATE_EPOCH}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot write ${package} again")
    endif()
  endif()
endforeach()
