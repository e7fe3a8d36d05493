# Shared build settings and helpers for the project's own targets.

add_library(tessera_options INTERFACE)
target_compile_options(tessera_options INTERFACE -Wall -Wextra -Werror -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(tessera_options INTERFACE -Wno-overloaded-virtual)
endif()
# g++ 12 with optimisation reports overlaps inside std::string concatenation that cannot happen (a
# known false -Wrestrict of that compiler); debug builds, where it does not misfire, keep it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tessera_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
target_include_directories(tessera_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)

if(TESSERA_BUILD_FUZZ)
  # Every library is sanitized; coverage instrumentation goes only on the fuzz targets (clang 14 cannot
  # instrument coroutines for coverage), which therefore compile the sources they test themselves.
  target_compile_options(tessera_options INTERFACE -fsanitize=address,undefined)
  target_link_options(tessera_options INTERFACE -fsanitize=address,undefined)
endif()

if(TESSERA_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(tessera_options INTERFACE ${sanitizers})
  target_link_options(tessera_options INTERFACE ${sanitizers})
endif()

# Sanitized test programs each carry the whole game's debug information: compressed, they take a
# third of the disk.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  target_link_options(tessera_options INTERFACE -Wl,--compress-debug-sections=zlib)
endif()

# tessera_library(name SOURCES ... [DEPS ...])
# A static library of the project's own code, built with the house warnings.
function(tessera_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC tessera_options ${ARG_DEPS})
endfunction()

# tessera_test(name SOURCES ... [DEPS ...] [RUN_WITH launcher])
# A GoogleTest executable whose cases CTest lists one by one, each run through the launcher if given.
function(tessera_test name)
  cmake_parse_arguments(ARG "" "RUN_WITH" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tessera_options ${ARG_DEPS} GTest::gmock_main GTest::gmock)
  if(ARG_RUN_WITH)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_RUN_WITH}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120)
endfunction()

# tessera_bench(name SOURCES ... [DEPS ...])
# A Google Benchmark executable; built, never run by CI.
function(tessera_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tessera_options ${ARG_DEPS} benchmark::benchmark)
endfunction()

# tessera_fuzzer(name SOURCES ... [DEPS ...])
# A libFuzzer target; only with TESSERA_BUILD_FUZZ under clang.
function(tessera_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TESSERA_BUILD_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE tessera_options ${ARG_DEPS})
endfunction()

# tessera_window_test(name SOURCES ... [DEPS ...])
# A GoogleTest executable that opens windows: it runs (and is listed) under a virtual X server of
# its own, drawn by Mesa's software renderer.
function(tessera_window_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  tessera_test(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS}
               RUN_WITH "${PROJECT_SOURCE_DIR}/scripts/with-virtual-display")
endfunction()
