# Sanitized and fuzzing builds.
#
#   -DTIDEWATCH_SANITIZE=address,undefined   every target built and linked
#       with those sanitizers; any report ends the program (no recovery), so
#       that a test meeting undefined behaviour fails.
#   -DTIDEWATCH_FUZZ=ON   (clang only) the fuzz targets of fuzz/, with
#       libFuzzer; implies address,undefined unless TIDEWATCH_SANITIZE says
#       otherwise, and every library carries the coverage libFuzzer steers by.
set(TIDEWATCH_SANITIZE "" CACHE STRING "Sanitizers for every target, as for -fsanitize=")
option(TIDEWATCH_FUZZ "Build the libFuzzer targets of fuzz/ (clang)" OFF)

if(TIDEWATCH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TIDEWATCH_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(NOT TIDEWATCH_SANITIZE)
    set(TIDEWATCH_SANITIZE address,undefined)
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(TIDEWATCH_SANITIZE)
  add_compile_options(-fsanitize=${TIDEWATCH_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TIDEWATCH_SANITIZE})
endif()

# The run-time options of the sanitizers for the tests: the suppressions of
# leaks inside system libraries, a stack trace with every report.
set(TIDEWATCH_SANITIZER_ENVIRONMENT
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
# Mesa loads its software renderer for the tests' X server and unloads it
# when the display closes. The leak check at exit then no longer sees the
# renderer's globals and reports the blocks they held, with a stack that
# names no library (it is gone), so no suppression can match. Loaded ahead,
# the renderer stays to the end. Only clang's sanitizer runtime, linked into
# the program, lets another library be preloaded.
find_file(TIDEWATCH_MESA_RENDERER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri)
if(TIDEWATCH_MESA_RENDERER AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND TIDEWATCH_SANITIZER_ENVIRONMENT "LD_PRELOAD=${TIDEWATCH_MESA_RENDERER}")
endif()

# Tests whose sanitized run needs an option of AddressSanitizer, with why:
# - tst_ao40viterbi asks for an impossible allocation on purpose and checks
#   the program's own answer: the allocator returns null to it, as the C
#   library does, instead of ending the program.
# - tst_spectogram starts a widgets application whose platform-plugin search
#   (QDir::entryList inside Qt 5.15) frees with free() an array Qt allocated
#   with new[]; the mismatch lies wholly inside Qt.
set(TIDEWATCH_TEST_ASAN_OPTIONS
  "tst_ao40viterbi=allocator_may_return_null=1"
  "tst_spectogram=alloc_dealloc_mismatch=0")

# Gives every test of the calling directory the sanitizers' run-time options.
function(tidewatch_sanitizer_environment)
  if(NOT TIDEWATCH_SANITIZE)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    set(environment ${TIDEWATCH_SANITIZER_ENVIRONMENT})
    foreach(entry ${TIDEWATCH_TEST_ASAN_OPTIONS})
      if(entry MATCHES "^${test}=(.*)$")
        list(APPEND environment "ASAN_OPTIONS=${CMAKE_MATCH_1}")
      endif()
    endforeach()
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${environment})
  endforeach()
endfunction()
