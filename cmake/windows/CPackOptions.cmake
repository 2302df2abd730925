# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Read by CPack for each generator, before it installs.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_FACTORIZER_SOURCE_DATE_EPOCH}")
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
