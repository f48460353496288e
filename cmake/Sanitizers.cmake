# Checked builds, as options of the whole build so that they hold for every library and
# executable whatever the library layout:
#   -DKELVORAN_SANITIZE=ON  AddressSanitizer and UndefinedBehaviorSanitizer (gcc or clang);
#                           `make asan` builds it in build-asan and runs the tests there.
#   -DKELVORAN_FUZZ=ON      the same sanitizers plus libFuzzer's coverage hooks, and the fuzz
#                           targets of tests/fuzz (clang only); `make fuzz` uses build-fuzz.
option(KELVORAN_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KELVORAN_FUZZ "Build the libFuzzer targets of tests/fuzz (clang; implies the sanitizers)" OFF)

if(KELVORAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELVORAN_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  set(KELVORAN_SANITIZE ON)
  # Coverage hooks for libFuzzer in every object; only the fuzz targets link its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(KELVORAN_SANITIZE)
  # Any finding ends the process with an error, so that a test or fuzz run fails on it.
  set(KELVORAN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${KELVORAN_SANITIZER_FLAGS})
  add_link_options(${KELVORAN_SANITIZER_FLAGS})
endif()
