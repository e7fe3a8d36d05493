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
  # Its outside libraries on their own, as <name>_outside, for a module that carries its objects.
  set(outside)
  foreach(dependency IN LISTS ARG_DEPS)
    if(TARGET ${dependency})
      get_target_property(imported ${dependency} IMPORTED)
      if(imported)
        list(APPEND outside ${dependency})
      endif()
    endif()
  endforeach()
  if(outside)
    add_library(${name}_outside INTERFACE)
    target_link_libraries(${name}_outside INTERFACE ${outside})
  endif()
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

# tessera_module(name EXECUTABLE exe SOURCES ... PARTS ...)
# A module that the executable loads at run time, built next to it. It carries its sources and the
# objects of the project's static libraries listed as its parts (built position-independent for it),
# and links the parts' outside libraries. Every other library of the project it takes from the
# executable, which exports its symbols for it: one copy of each serves both, so there is one of every
# logger and registry.
function(tessera_module name)
  cmake_parse_arguments(ARG "" "EXECUTABLE" "SOURCES;PARTS" ${ARGN})
  set(objects)
  set(outside)
  foreach(part IN LISTS ARG_PARTS)
    set_target_properties(${part} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    list(APPEND objects $<TARGET_OBJECTS:${part}>)
    if(TARGET ${part}_outside)
      list(APPEND outside ${part}_outside)
    endif()
  endforeach()
  add_library(${name} MODULE ${ARG_SOURCES} ${objects})
  target_link_libraries(${name} PRIVATE tessera_options ${outside})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:${ARG_EXECUTABLE}>)
  # The executable keeps and exports what the module takes from it.
  set(imports ${CMAKE_CURRENT_BINARY_DIR}/${name}-imports.ld)
  add_custom_command(OUTPUT ${imports}
                     COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DMODULE=$<TARGET_FILE:${name}> -DOUTPUT=${imports}
                             -P ${PROJECT_SOURCE_DIR}/cmake/ModuleImports.cmake
                     DEPENDS ${name} ${PROJECT_SOURCE_DIR}/cmake/ModuleImports.cmake
                     COMMENT "Listing what ${name} takes from ${ARG_EXECUTABLE}")
  add_custom_target(${name}_imports DEPENDS ${imports})
  add_dependencies(${ARG_EXECUTABLE} ${name}_imports)
  target_link_options(${ARG_EXECUTABLE} PRIVATE ${imports})
  set_target_properties(${ARG_EXECUTABLE} PROPERTIES ENABLE_EXPORTS ON LINK_DEPENDS ${imports})
endfunction()
