# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

# Strict warnings for the project's own targets only; third-party headers
# are included as system headers and stay quiet.
function(factorizer_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
endfunction()

# AddressSanitizer and UndefinedBehaviorSanitizer, failing on the first report;
# the C library's plain calls, not its fortified ones, which the sanitizers
# check themselves.
function(factorizer_sanitize target)
  target_compile_options(${target} PRIVATE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
    -U_FORTIFY_SOURCE)
  target_link_options(${target} PRIVATE -fsanitize=address,undefined)
endfunction()
