# SPDX-License-Identifier: GPL-3.0-or-later
# ALMAVERA_SANITIZE builds everything with AddressSanitizer (LeakSanitizer included) and
# UndefinedBehaviorSanitizer. Any report ends the process with a failure, so a test
# that provokes one fails.
option(ALMAVERA_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ALMAVERA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Code that must act differently under AddressSanitizer tests this.
  add_compile_definitions(ALMAVERA_ADDRESS_SANITIZER)
endif()

# ALMAVERA_FUZZ adds the libFuzzer targets under fuzz/ (clang only); meant for the
# sanitizer build, whose checks they rely on.
option(ALMAVERA_FUZZ "Build the fuzz targets (clang)" OFF)

# What every test process, and every program a test starts, runs with in the sanitizer
# build: the stricter checks that are off by default, and the few leaks of the
# libraries underneath that are not the program's (tests/lsan.supp says which and why).
set(ALMAVERA_SANITIZER_ENVIRONMENT "")
if(ALMAVERA_SANITIZE)
  set(ALMAVERA_SANITIZER_ENVIRONMENT
      "ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_invalid_pointer_pairs=1"
      "UBSAN_OPTIONS=print_stacktrace=1"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endif()
