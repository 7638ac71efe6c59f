# Build conventions shared by every subsystem, test, benchmark and tool.

function(tidewatch_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# tidewatch_library(<target> DIRECTORY <dir> [RECURSE] LIBS <libs...>)
# Every .cpp and .h below <dir> belongs to the library, so adding a class
# needs no edit of a list. Headers are included from the project root
# ("racoder/ra_config.h").
function(tidewatch_library target)
  cmake_parse_arguments(ARG "RECURSE" "DIRECTORY" "LIBS;EXCLUDE" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
      ${ARG_DIRECTORY}/*.cpp ${ARG_DIRECTORY}/*.h ${ARG_DIRECTORY}/*.qrc)
  else()
    file(GLOB sources CONFIGURE_DEPENDS
      ${ARG_DIRECTORY}/*.cpp ${ARG_DIRECTORY}/*.h ${ARG_DIRECTORY}/*.qrc)
  endif()
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${excluded})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/CMakeFiles/")
  if(NOT sources MATCHES "\\.cpp")
    # A subsystem still waiting for its first class.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  tidewatch_warnings(${target})
endfunction()

# One Qt Test program per tests/<subsystem>/tst_<subject>.cpp, linked to the
# subsystem's library. A tst_<subject>/ folder beside it may hold helper
# sources and fixtures; the program finds the fixtures through
# TIDEWATCH_TEST_DATA and the project's shared test data through
# TIDEWATCH_SOURCE_DIR. With SUFFIX, the programs are named tst_<subject><suffix>,
# so that the same tests can be built once more against another form of a library.
function(tidewatch_subsystem_tests dir)
  cmake_parse_arguments(ARG "" "SUFFIX" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  foreach(test_source ${tests})
    get_filename_component(name ${test_source} NAME_WE)
    set(target ${name}${ARG_SUFFIX})
    file(GLOB extra CONFIGURE_DEPENDS ${dir}/${name}/*.cpp ${dir}/${name}/*.h ${dir}/${name}/*.qrc)
    add_executable(${target} ${test_source} ${extra})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt5::Test)
    target_compile_definitions(${target} PRIVATE
      TIDEWATCH_TEST_DATA="${dir}/${name}"
      TIDEWATCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      TIDEWATCH_BINARY_DIR="${PROJECT_BINARY_DIR}")
    tidewatch_warnings(${target})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
  endforeach()
endfunction()

# One Google Benchmark program per bench/<subsystem>/bench_<subject>.cpp.
function(tidewatch_subsystem_benchmarks dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB benches CONFIGURE_DEPENDS ${dir}/bench_*.cpp)
  foreach(bench_source ${benches})
    get_filename_component(name ${bench_source} NAME_WE)
    add_executable(${name} ${bench_source})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
    tidewatch_warnings(${name})
  endforeach()
endfunction()
