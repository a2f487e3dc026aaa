# kel_library(<name> SOURCES ... [DEPENDS ...]): one static library per folder, headers included
# from the repository root ("foundation/KELChaine.h").
function(kel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# kel_tests(<name> [MAIN_PROPRE] SOURCES ... DEPENDS ... [PROPRIETES ...]): one
# GoogleTest program per library, each test a CTest case. MAIN_PROPRE: the sources bring their own main (a
# program that must create an application object before the tests run), so gtest_main is not linked.
# PROPRIETES adds test properties to every test (name value pairs, e.g. LABELS mysql FIXTURES_REQUIRED
# serveur; a property holding a list cannot pass through the discovery).
function(kel_tests name)
  if(NOT KEL_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "MAIN_PROPRE" "" "SOURCES;DEPENDS;PROPRIETES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_MAIN_PROPRE)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  endif()
  # Exported symbols let the call-stack resolver name the test's own functions.
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  # The discovery writes each element of a list value as an argument of its own: the environment is one
  # variable (LC_ALL rules every category).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" ${ARG_PROPRIETES})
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
