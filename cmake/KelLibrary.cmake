# Unity build: the sources of a library or test program are compiled in batches, one file including several,
# so that the headers are parsed and their inline code generated once per batch instead of once per file. A
# file whose file-scope names (anonymous namespace, static, macros) meet another file's of the same target
# is kept out of the batches in its folder's CMakeLists.txt (source property SKIP_UNITY_BUILD_INCLUSION).
function(kel_unity name)
  if(KEL_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KEL_UNITY_BATCH})
  endif()
endfunction()

# kel_library(<name> SOURCES ... [DEPENDS ...]): one static library per folder, headers included
# from the repository root ("foundation/KELChaine.h").
function(kel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  kel_unity(${name})
  # The sanitized clang build compiles the libraries its tests spend most time in at -O1 (KEL_BIBLIOTHEQUES_O1
  # in the top CMakeLists.txt).
  if(KEL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND name IN_LIST KEL_BIBLIOTHEQUES_O1)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O1>)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# The precompiled header every test program shares, built once by a target of its own. Its compile flags must
# be those of a test program (an executable: -fPIE, and GoogleTest's definitions), or the compiler silently
# ignores the header; -Winvalid-pch, which CMake passes, says so.
function(kel_tests_pch)
  if(TARGET kel_tests_pch)
    return()
  endif()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/kel_tests_pch.cpp CONTENT "// Compiles the tests' precompiled header.\n")
  add_library(kel_tests_pch OBJECT ${PROJECT_BINARY_DIR}/kel_tests_pch.cpp)
  target_link_libraries(kel_tests_pch PRIVATE GTest::gtest)
  set_target_properties(kel_tests_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(kel_tests_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  target_precompile_headers(kel_tests_pch PRIVATE
    <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <thread>
    <unordered_map> <utility> <variant> <vector>
    <gtest/gtest.h>)
endfunction()

# kel_tests(<name> [MAIN_PROPRE] [CAS_SEPARES] SOURCES ... DEPENDS ... [PROPRIETES ...]): one GoogleTest
# program per library, run whole as one CTest test, its cases in a random order (the seed is printed first,
# and --gtest_random_seed=N replays it). A windowed session opens and closes many dossiers in one process: a
# case must neither depend on nor spoil what the cases before it left. GoogleTest names every failing case
# in the output CTest shows (--output-on-failure). CAS_SEPARES: each case still runs in its own process (a
# CTest test per case), for a program whose cases do not yet all pass one after the other in one process.
# MAIN_PROPRE: the sources bring their own main (a program that must create an application object before
# the tests run), so gtest_main is not linked. PROPRIETES adds test properties (name value pairs, e.g.
# LABELS mysql FIXTURES_REQUIRED serveur_mariadb; with CAS_SEPARES a property holding a list cannot pass).
function(kel_tests name)
  if(NOT KEL_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "MAIN_PROPRE;CAS_SEPARES" "" "SOURCES;DEPENDS;PROPRIETES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kel_unity(${name})
  if(ARG_MAIN_PROPRE)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
    # The standard library and GoogleTest, parsed once for every test program (the window tests bring their
    # own header, with Qt).
    kel_tests_pch()
    set_target_properties(${name} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM kel_tests_pch)
  endif()
  # Exported symbols let the call-stack resolver name the test's own functions.
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  set(environnement "LC_ALL=C.UTF-8;KEL_DEBOGUEUR_SUR_MACHINE=0")
  if(KEL_TSAN_OPTIONS)
    string(APPEND environnement ";${KEL_TSAN_OPTIONS}")
  endif()
  # Run from the build root, where the compiler ran: the source paths the tests take from __FILE__ are
  # relative to it.
  set(environnement "LC_ALL=C.UTF-8;KEL_DEBOGUEUR_SUR_MACHINE=0")
  if(KEL_SYMBOLISEUR)
    list(APPEND environnement "ASAN_SYMBOLIZER_PATH=${KEL_SYMBOLISEUR}")
  endif()
  if(ARG_CAS_SEPARES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "${environnement}" ${ARG_PROPRIETES})
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_shuffle WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environnement}" ${ARG_PROPRIETES})
  endif()
endfunction()

# kel_fuzz(<target> <source> <library>): a libFuzzer program over one library, for a build made with clang
# and KEL_FUZZ=ON. The library gets the coverage feedback; the rest of the code base is linked as built.
function(kel_fuzz cible source bibliotheque)
  target_compile_options(${bibliotheque} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  add_executable(${cible} ${source})
  target_compile_options(${cible} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${cible} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${cible} PRIVATE ${bibliotheque})
endfunction()
