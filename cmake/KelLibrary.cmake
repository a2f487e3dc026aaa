# Unity build: the sources of a library or test program are compiled in batches, one file including several,
# so that the headers are parsed and their inline code generated once per batch instead of once per file. A
# file whose file-scope names (anonymous namespace, static, macros) meet another file's of the same target
# is kept out of the batches in its folder's CMakeLists.txt (source property SKIP_UNITY_BUILD_INCLUSION).
function(kel_unity name)
  if(KEL_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KEL_UNITY_BATCH})
    get_target_property(par_dossier ${name} KEL_LOTS_PAR_DOSSIER)
    if(par_dossier)
      kel_lots_par_dossier(${name})
    endif()
  endif()
endfunction()

# The batches of a library whose sources sit in several folders, each folder of which was once a library of its
# own (kel_library's LOTS_PAR_DOSSIER: the foundation and its log/, the data layer and its engines/): the
# sources of one folder go together in batches of KEL_UNITY_BATCH, in their order, never with another folder's,
# so that the file-scope names each folder chose apart from the other's keep apart.
function(kel_lots_par_dossier name)
  set_target_properties(${name} PROPERTIES UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${name} SOURCES)
  get_target_property(dossier_cible ${name} SOURCE_DIR)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dossier_cible}" NORMALIZE OUTPUT_VARIABLE chemin)
    cmake_path(GET chemin PARENT_PATH dossier)
    string(MAKE_C_IDENTIFIER "${dossier}" cle)
    if(NOT DEFINED rang_${cle})
      set(rang_${cle} 0)
    endif()
    math(EXPR lot "${rang_${cle}} / ${KEL_UNITY_BATCH}")
    math(EXPR rang_${cle} "${rang_${cle}} + 1")
    cmake_path(RELATIVE_PATH dossier BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
    string(MAKE_C_IDENTIFIER "${dossier}_${lot}" groupe)
    set_source_files_properties(${source} TARGET_DIRECTORY ${name} PROPERTIES UNITY_GROUP ${groupe})
  endforeach()
endfunction()

# The repository root as a regular expression, to tell it from the other include folders of a target.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" KEL_RACINE_MOTIF "${PROJECT_SOURCE_DIR}")

# kel_library(<name> [LOTS_PAR_DOSSIER] SOURCES ... [DEPENDS ...]): one library per folder, headers included from
# the repository root ("foundation/KELChaine.h"); static, or shared in the sanitized test build
# (KEL_BIBLIOTHEQUES_PARTAGEES), compiled alike either way (no export macro of its own). A library with sources
# in subfolders that form no library of their own gives them as "sub/X.cpp"; LOTS_PAR_DOSSIER batches each
# folder's sources apart (kel_lots_par_dossier).
function(kel_library name)
  cmake_parse_arguments(ARG "LOTS_PAR_DOSSIER" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} ${KEL_TYPE_BIBLIOTHEQUE} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "" KEL_LOTS_PAR_DOSSIER "${ARG_LOTS_PAR_DOSSIER}")
  set_property(GLOBAL APPEND PROPERTY KEL_BIBLIOTHEQUES ${name})
  kel_unity(${name})
  # The sanitized clang build compiles the libraries its tests spend most time in at -O1 (KEL_BIBLIOTHEQUES_O1
  # in the top CMakeLists.txt).
  if(KEL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND name IN_LIST KEL_BIBLIOTHEQUES_O1)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O1>)
    # Its sources of KEL_SOURCES_O0 are set apart once its folder has named them all (some folders add
    # sources after this call).
    cmake_language(EVAL CODE "cmake_language(DEFER CALL kel_sources_o0 [[${name}]])")
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# The sources of an -O1 library that stand in KEL_SOURCES_O0 (the top CMakeLists.txt) are compiled at -O0 in a
# batch of their own, a static library <library>_o0 that the library links whole, after its own objects: the
# definitions both batches make of the same inline function are the -O1 batch's in the library, since the
# linker keeps the first it meets. The batch is compiled as the library's own sources are (its include folders,
# definitions and options, which the folder may still add to), -O1 aside.
function(kel_sources_o0 bibliotheque)
  get_target_property(sources ${bibliotheque} SOURCES)
  get_target_property(dossier ${bibliotheque} SOURCE_DIR)
  set(gardees "")
  set(froides "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dossier}" NORMALIZE OUTPUT_VARIABLE chemin)
    cmake_path(RELATIVE_PATH chemin BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
    if(chemin IN_LIST KEL_SOURCES_O0)
      list(APPEND froides ${source})
    else()
      list(APPEND gardees ${source})
    endif()
  endforeach()
  if(NOT froides)
    return()
  endif()
  set(lot ${bibliotheque}_o0)
  add_library(${lot} STATIC ${froides})
  get_target_property(par_dossier ${bibliotheque} KEL_LOTS_PAR_DOSSIER)
  set_target_properties(${lot} PROPERTIES KEL_LOTS_PAR_DOSSIER "${par_dossier}")
  kel_unity(${lot})
  # The library's include folders other than the repository root are the system ones of what it links.
  target_include_directories(${lot} PRIVATE ${PROJECT_SOURCE_DIR})
  target_include_directories(${lot} SYSTEM PRIVATE
    "$<FILTER:$<TARGET_PROPERTY:${bibliotheque},INCLUDE_DIRECTORIES>,EXCLUDE,^${KEL_RACINE_MOTIF}$>")
  target_compile_definitions(${lot} PRIVATE "$<TARGET_PROPERTY:${bibliotheque},COMPILE_DEFINITIONS>")
  target_compile_options(${lot} PRIVATE
    "$<FILTER:$<TARGET_PROPERTY:${bibliotheque},COMPILE_OPTIONS>,EXCLUDE,^-O1$>")
  set_property(TARGET ${bibliotheque} PROPERTY SOURCES ${gardees})
  # The library's batches made again on the sources it keeps.
  if(KEL_UNITY AND par_dossier)
    kel_lots_par_dossier(${bibliotheque})
  endif()
  target_link_libraries(${bibliotheque} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lot}>")
  set_property(GLOBAL APPEND PROPERTY KEL_LOTS_O0 ${lot})
endfunction()

# The links of every library, written for the layering test (tests/CouchesTest.cpp), which checks them against
# the layer table of docs/ARCHITECTURE.md as it checks the includes: one line per library, its name, its
# folder from the repository root, then the libraries of the code base it links directly. Called once every
# target is declared.
function(kel_bibliotheques_ecrire)
  if(NOT KEL_TESTS)
    return()
  endif()
  get_property(bibliotheques GLOBAL PROPERTY KEL_BIBLIOTHEQUES)
  set(texte "")
  foreach(b IN LISTS bibliotheques)
    get_target_property(dossier ${b} SOURCE_DIR)
    cmake_path(RELATIVE_PATH dossier BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
    set(ligne "${b} ${dossier}")
    foreach(propriete IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(liens ${b} ${propriete})
      foreach(l IN LISTS liens)
        if(l IN_LIST bibliotheques AND NOT " ${ligne} " MATCHES " ${l} ")
          string(APPEND ligne " ${l}")
        endif()
      endforeach()
    endforeach()
    string(APPEND texte "${ligne}\n")
  endforeach()
  file(WRITE "${PROJECT_BINARY_DIR}/bibliotheques.txt" "${texte}")
endfunction()

# Precompiled headers. The headers nearly every compiler run parses (the standard library, GoogleTest, Qt's
# widgets) are parsed once for each group of targets compiled with the same flags, by a target of the group's
# own that compiles only the header; the group's targets reuse it (PRECOMPILE_HEADERS_REUSE_FROM). clang takes a
# header only from a compilation with the same language options: position-independent code (-fPIC) or executable
# (-fPIE), the optimization level, -pthread, and no macro defined differently (a consumer may define more). Hence
# one header for the -O0 libraries, one for the -O1 libraries (KEL_BIBLIOTHEQUES_O1), one for the libraries on
# Qt's widgets (whose definitions they carry), one for the test programs and one for the window test programs.
# kel_pch_appliquer, called once every target is declared, gives each library and test program its group.
set(KEL_PCH_STANDARD <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <cstdio>
  <cstdlib> <cstring> <deque> <exception> <filesystem> <fstream> <functional> <iterator> <limits> <map> <memory>
  <mutex> <optional> <random> <regex> <set> <sstream> <stdexcept> <string> <string_view> <thread> <tuple>
  <unordered_map> <utility> <variant> <vector>)
# The foundation's headers most sources include; those of the data layer for the windows and the tests, which
# all sit above it.
set(KEL_PCH_FONDATION foundation/Conversions.h foundation/Format.h foundation/FormatSettings.h foundation/KELChaine.h
  foundation/KELFichier.h foundation/KELTypes.h foundation/KELValSQL.h foundation/Utf8.h foundation/log/U_KELException.h
  foundation/log/U_KELLog.h)
set(KEL_PCH_DONNEES data/KELBdd.h data/TKELDAL.h data/TKELDataSet.h data/U_KELDAL.h data/U_KELQuery.h data/U_KELTable.h)
# The headers of the layers above the data layer that most test programs include (a dossier opened on a
# firm installed from the delivered bases).
set(KEL_PCH_TESTS data/memtable/MemTable.h data/U_KELBatchMove.h
  foundation/PagesCode.h foundation/KELParametre.h foundation/KELCodes.h ui/TAttente.h foundation/KelMessageDlg.h
  platformlink/U_DialogueQuibClient.h dossier/U_UtilsGestionParametrage.h foundation/log/EGestion.h dossier/ModulesAnnexes.h
  dossier/ConnexionCollaborateur.h dossier/U_UtilsGestionInitBDD.h dossier/SecuriteDossier.h dossier/U_UtilsGestion.h
  dossier/DataModuleBDDCommun.h dossier/DataModuleBDDCompta.h dossier/OuvertureDossier.h structures/U_BaseLivree.h
  structures/U_InstallationCabinet.h data/engines/TLiteConnection.h data/engines/TKELMoteurSQLite.h
  data/TKELTamponBloc.h)
# The tests' own support headers that most test programs include, windowed ones too: the dossier opened on an
# installed firm, the SQLite and MariaDB test bases (with the data layer's test engine and the folder of the
# tests' data files, KEL_DATA_TESTS_DIR, which every test program and both test headers are given alike).
set(KEL_PCH_OUTILS_TESTS dossier/tests/DossierOuvertTest.h data/engines/tests/MySQLBaseTest.h)
set(KEL_PCH_QT <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFileDialog> <QFrame> <QGroupBox> <QHBoxLayout>
  <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton>
  <QRadioButton> <QTableWidget> <QTextEdit> <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)

# kel_pch_cible(<name> [EXECUTABLE] EN_TETES ... [DEPENDS ...]): the target that compiles one group's header,
# with the flags of the group (an executable's -fPIE, the definitions of the libraries in DEPENDS).
function(kel_pch_cible nom)
  cmake_parse_arguments(ARG "EXECUTABLE" "" "EN_TETES;DEPENDS;INCLUDES" ${ARGN})
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${nom}.cpp CONTENT "// Compiles a precompiled header.\n")
  add_library(${nom} OBJECT ${PROJECT_BINARY_DIR}/${nom}.cpp)
  target_include_directories(${nom} PRIVATE ${PROJECT_SOURCE_DIR} ${ARG_INCLUDES})
  if(ARG_DEPENDS)
    target_link_libraries(${nom} PRIVATE ${ARG_DEPENDS})
  endif()
  if(ARG_EXECUTABLE)
    set_target_properties(${nom} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${nom} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
  # Without its time stamp the header compiles the same every time, which ccache needs to reuse it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${nom} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
  set(en_tetes "")
  foreach(en_tete IN LISTS ARG_EN_TETES)
    if(en_tete MATCHES "^<")
      list(APPEND en_tetes ${en_tete})
    else()
      list(APPEND en_tetes ${PROJECT_SOURCE_DIR}/${en_tete})
    endif()
  endforeach()
  target_precompile_headers(${nom} PRIVATE ${en_tetes})
endfunction()

# The libraries whose usage requirements a target's users take: those it names in INTERFACE_LINK_LIBRARIES and,
# for each of them that is a target, its own, transitively (what a `$<LINK_ONLY:...>` names is linked only). Kept
# per target for the configuration (a global property), since kel_pch_appliquer asks it of every target several
# times: walking the graph again for each question took most of the configuration's time.
function(kel_liens_interface cible resultat)
  get_property(connu GLOBAL PROPERTY KEL_LIENS_INTERFACE_${cible} SET)
  if(connu)
    get_property(liens GLOBAL PROPERTY KEL_LIENS_INTERFACE_${cible})
    set(${resultat} "${liens}" PARENT_SCOPE)
    return()
  endif()
  # A cycle of interface links ends here: the target's own walk holds what it reaches.
  set_property(GLOBAL PROPERTY KEL_LIENS_INTERFACE_${cible} "")
  get_target_property(interface ${cible} INTERFACE_LINK_LIBRARIES)
  kel_liens_fermeture("${interface}" liens)
  set_property(GLOBAL PROPERTY KEL_LIENS_INTERFACE_${cible} "${liens}")
  set(${resultat} "${liens}" PARENT_SCOPE)
endfunction()

# The libraries of the list and those whose usage requirements they carry (kel_liens_interface).
function(kel_liens_fermeture liens resultat)
  set(tous "")
  foreach(lien IN LISTS liens)
    if(NOT lien OR lien MATCHES "^\\$<LINK_ONLY:" OR lien IN_LIST tous)
      continue()
    endif()
    list(APPEND tous ${lien})
    if(TARGET ${lien})
      kel_liens_interface(${lien} dessous)
      list(APPEND tous ${dessous})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES tous)
  set(${resultat} "${tous}" PARENT_SCOPE)
endfunction()

# Whether a target's compilation carries the usage requirements of a library (it, or a library whose own
# usage requirements it takes, links that library).
function(kel_pch_atteint cible bibliotheque resultat)
  get_property(connu GLOBAL PROPERTY KEL_LIENS_${cible} SET)
  if(connu)
    get_property(liens GLOBAL PROPERTY KEL_LIENS_${cible})
  else()
    get_target_property(directs ${cible} LINK_LIBRARIES)
    kel_liens_fermeture("${directs}" liens)
    set_property(GLOBAL PROPERTY KEL_LIENS_${cible} "${liens}")
  endif()
  if(bibliotheque IN_LIST liens)
    set(${resultat} TRUE PARENT_SCOPE)
  else()
    set(${resultat} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Gives every library and test program the precompiled header of its group; a target that has a header of
# its own, or none (DISABLE_PRECOMPILE_HEADERS), keeps it.
function(kel_pch_appliquer)
  get_property(bibliotheques GLOBAL PROPERTY KEL_BIBLIOTHEQUES)
  get_property(programmes GLOBAL PROPERTY KEL_PROGRAMMES_TESTS)
  # The test sources compiled once for several programs take the programs' header.
  get_property(objets GLOBAL PROPERTY KEL_OBJETS_TESTS)
  list(APPEND programmes ${objets})
  set(qt_widgets FALSE)
  foreach(cible IN LISTS bibliotheques programmes)
    kel_pch_atteint(${cible} Qt6::Widgets widgets)
    if(widgets)
      set(qt_widgets TRUE)
    endif()
  endforeach()
  if(qt_widgets)
    set(qt Qt6::Widgets Qt6::Svg Qt6::PrintSupport)
    kel_pch_cible(kel_pch_qt EN_TETES ${KEL_PCH_STANDARD} ${KEL_PCH_FONDATION} ${KEL_PCH_DONNEES} ${KEL_PCH_QT}
      DEPENDS ${qt})
  endif()
  kel_pch_cible(kel_pch EN_TETES ${KEL_PCH_STANDARD} ${KEL_PCH_FONDATION})
  set(o1 FALSE)
  if(KEL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(o1 TRUE)
    kel_pch_cible(kel_pch_o1 EN_TETES ${KEL_PCH_STANDARD} ${KEL_PCH_FONDATION})
    target_compile_options(kel_pch_o1 PRIVATE $<$<CONFIG:Debug>:-O1>)
  endif()
  if(programmes)
    kel_pch_cible(kel_tests_pch EXECUTABLE EN_TETES ${KEL_PCH_STANDARD} ${KEL_PCH_FONDATION} ${KEL_PCH_DONNEES}
      ${KEL_PCH_TESTS} <gtest/gtest.h> ${KEL_PCH_OUTILS_TESTS} DEPENDS GTest::gtest dossier structures)
    kel_tests_dossier_donnees(kel_tests_pch)
    if(qt_widgets)
      # The window tests' QTest, without the Qt test library's definitions of the test program's own folders.
      kel_pch_cible(kel_tests_pch_qt EN_TETES ${KEL_PCH_STANDARD} ${KEL_PCH_FONDATION} ${KEL_PCH_DONNEES} ${KEL_PCH_QT}
        <QTest> <gtest/gtest.h> ${KEL_PCH_OUTILS_TESTS}
        DEPENDS GTest::gtest ${qt} dossier structures INCLUDES $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
      kel_tests_dossier_donnees(kel_tests_pch_qt)
    endif()
  endif()
  # The -O0 batches of the -O1 libraries take the -O0 libraries' header.
  get_property(lots_o0 GLOBAL PROPERTY KEL_LOTS_O0)
  foreach(cible IN LISTS lots_o0)
    set_target_properties(${cible} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM kel_pch)
  endforeach()
  foreach(cible IN LISTS bibliotheques programmes)
    get_target_property(sans ${cible} DISABLE_PRECOMPILE_HEADERS)
    get_target_property(propre ${cible} PRECOMPILE_HEADERS)
    if(sans OR propre)
      continue()
    endif()
    set(widgets FALSE)
    foreach(module IN ITEMS Widgets Svg PrintSupport)
      kel_pch_atteint(${cible} Qt6::${module} atteint)
      if(NOT atteint)
        set(widgets FALSE)
        break()
      endif()
      set(widgets TRUE)
    endforeach()
    kel_pch_atteint(${cible} Qt6::Core qt_core)
    kel_pch_atteint(${cible} Qt6::Network qt_reseau)
    kel_pch_atteint(${cible} Qt6::Gui qt_gui)
    if(cible IN_LIST programmes)
      if(widgets AND NOT qt_reseau)
        set(groupe kel_tests_pch_qt)
      elseif(qt_core OR qt_gui OR qt_reseau)
        # Qt's position-independent code without its widgets, or with QtNetwork, whose definition changes
        # what <QTest> declares: no header of its group.
        continue()
      else()
        set(groupe kel_tests_pch)
      endif()
    elseif(o1 AND cible IN_LIST KEL_BIBLIOTHEQUES_O1)
      set(groupe kel_pch_o1)
    elseif(widgets)
      set(groupe kel_pch_qt)
    else()
      set(groupe kel_pch)
    endif()
    set_target_properties(${cible} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${groupe})
  endforeach()
endfunction()

# kel_tests(<name> [MAIN_PROPRE] [CAS_SEPARES] [FENETRES] SOURCES ... DEPENDS ... [PROPRIETES ...]):
# one GoogleTest program per library, run whole as one CTest test, its cases in a random order (the seed is printed first,
# and --gtest_random_seed=N replays it). A windowed session opens and closes many dossiers in one process: a
# case must neither depend on nor spoil what the cases before it left. GoogleTest names every failing case
# in the output CTest shows (--output-on-failure). CAS_SEPARES: each case still runs in its own process (a
# CTest test per case), for a program whose cases do not yet all pass one after the other in one process.
# MAIN_PROPRE: the sources bring their own main (a program that must create an application object before
# the tests run), so gtest_main is not linked. PROPRIETES adds test properties (name value pairs, e.g.
# LABELS mysql FIXTURES_REQUIRED serveur_mariadb; with CAS_SEPARES a property holding a list cannot pass).
# LIGNES: the program's own code keeps its line tables in the sanitized build (kel_tests_sans_lignes), for a
# test that reads the lines of its own functions. SERVICE_LOCAL: the program reaches a service on this machine
# (the tests' accounting service), so the loopback bypasses any proxy and grpc resolves through the system (its
# c-ares resolver keeps a few bytes per name, which the leak checker reports at exit).
function(kel_tests name)
  if(NOT KEL_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "MAIN_PROPRE;CAS_SEPARES;LIGNES;SERVICE_LOCAL;FENETRES" "" "SOURCES;DEPENDS;PROPRIETES;PARTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kel_unity(${name})
  # FENETRES: a program that drives windows links Qt's test library and saves its windows' images under its
  # build folder (KEL_DOSSIER_IMAGES).
  if(ARG_FENETRES)
    target_link_libraries(${name} PRIVATE Qt6::Test)
    target_compile_definitions(${name} PRIVATE KEL_DOSSIER_IMAGES="${CMAKE_CURRENT_BINARY_DIR}/images")
  endif()
  set_property(GLOBAL APPEND PROPERTY KEL_PROGRAMMES_TESTS ${name})
  kel_tests_dossier_donnees(${name})
  if(NOT ARG_LIGNES)
    kel_tests_sans_lignes(${name})
  endif()
  if(ARG_MAIN_PROPRE)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  endif()
  # Exported symbols let the call-stack resolver name the test's own functions.
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  # Run from the build root, where the compiler ran: the source paths the tests take from __FILE__ are
  # relative to it.
  set(environnement "LC_ALL=C.UTF-8;KEL_DEBOGUEUR_SUR_MACHINE=0")
  if(KEL_TSAN_OPTIONS)
    list(APPEND environnement "${KEL_TSAN_OPTIONS}")
  endif()
  if(KEL_SYMBOLISEUR)
    list(APPEND environnement "ASAN_SYMBOLIZER_PATH=${KEL_SYMBOLISEUR}")
  endif()
  if(ARG_SERVICE_LOCAL)
    list(APPEND environnement "no_proxy=127.0.0.1,localhost" "NO_PROXY=127.0.0.1,localhost" "GRPC_DNS_RESOLVER=native")
  endif()
  if(ARG_CAS_SEPARES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "${environnement}" ${ARG_PROPRIETES})
  elseif(ARG_PARTIES)
    # PARTIES label=filter ...: a long program run as several tests, each its cases of one filter, so that each
    # stays well inside the run's time limit and they share the processors; the labels are started first.
    foreach(partie IN LISTS ARG_PARTIES)
      string(REPLACE "=" ";" morceaux "${partie}")
      list(GET morceaux 0 libelle)
      list(GET morceaux 1 filtre)
      add_test(NAME ${name}.${libelle} COMMAND ${name} --gtest_shuffle --gtest_filter=${filtre}
               WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
      set_tests_properties(${name}.${libelle} PROPERTIES ENVIRONMENT "${environnement}" COST 100 ${ARG_PROPRIETES})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_shuffle WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environnement}" ${ARG_PROPRIETES})
    # CTest starts the tests that took longest in its previous run first; a fresh clone has no such times, so
    # the longest programs (KEL_TESTS_LONGS, top CMakeLists.txt) are given theirs, or one of them would start
    # last and run alone while the other processors wait.
    list(FIND KEL_TESTS_LONGS ${name} rang)
    if(rang GREATER_EQUAL 0)
      math(EXPR rang "${rang} + 1")
      list(GET KEL_TESTS_LONGS ${rang} duree)
      set_tests_properties(${name} PROPERTIES COST ${duree})
    endif()
  endif()
endfunction()

# kel_tests_objets(<name> SOURCES ... DEPENDS ...): test sources that several test programs run, compiled once
# into an object library that each of them links (in its DEPENDS); the parameterised cases run on the stores
# of the store source the program links (dossier/tests/InstallationMagasinTest.h). Compiled as the programs
# are (-fPIE, the test programs' precompiled header, the folder of the tests' data files:
# kel_tests_comme_programmes).
function(kel_tests_objets name)
  if(NOT KEL_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} GTest::gtest)
  kel_tests_comme_programmes(${name})
endfunction()

# kel_tests_outils(<name> [SANS_GTEST] SOURCES ... DEPENDS ...): the support code of the tests that many test
# programs include (workspaces, firm installations, fixtures, the test server's account, doubles), compiled
# once into a static library that each of them links (in its DEPENDS), instead of again in every batch of
# every program from the header; a program takes only the objects it uses, so a source whose code calls what
# only some programs define (a store source's functions) is kept out of the batches. Compiled as the programs
# are (kel_tests_objets). SANS_GTEST: code that needs no GoogleTest, which the benchmarks and the fuzz targets use
# as well: with KEL_BENCH or KEL_FUZZ the library is made without the tests too.
function(kel_tests_outils name)
  cmake_parse_arguments(ARG "SANS_GTEST" "" "SOURCES;DEPENDS" ${ARGN})
  if(NOT KEL_TESTS AND NOT (ARG_SANS_GTEST AND (KEL_BENCH OR KEL_FUZZ)))
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(KEL_TESTS)
    if(NOT ARG_SANS_GTEST)
      target_link_libraries(${name} PUBLIC GTest::gtest)
    endif()
    kel_tests_comme_programmes(${name})
  else()
    kel_unity(${name})
  endif()
endfunction()

# The flags of the test programs for the test sources compiled apart from them: -fPIE, the test programs'
# precompiled header, the folder of the tests' data files (kel_tests_dossier_donnees).
function(kel_tests_comme_programmes name)
  kel_unity(${name})
  set_property(GLOBAL APPEND PROPERTY KEL_OBJETS_TESTS ${name})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${name} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  kel_tests_dossier_donnees(${name})
  kel_tests_sans_lignes(${name})
endfunction()

# In the sanitized build the tests' own code (programs, shared test sources and support libraries) is compiled
# without the line tables the rest of the code keeps (-g1): they cost a tenth of the test sources' compile
# time. A sanitizer's report names a test function by its symbol (the test programs export theirs) and gives
# the lines of the frames in the libraries; a failed assertion gives its own file and line.
function(kel_tests_sans_lignes name)
  if(KEL_SANITIZE)
    target_compile_options(${name} PRIVATE -g0)
  endif()
endfunction()

# The folder of the tests' data files (data/tests/OutilsTest.h), given to every test program and test source
# alike, and to the test programs' precompiled headers, which hold that header.
function(kel_tests_dossier_donnees name)
  target_compile_definitions(${name} PRIVATE KEL_DATA_TESTS_DIR="${PROJECT_SOURCE_DIR}/data/tests")
endfunction()

# kel_fuzz(<target> <source> <library> [<library>...]): a libFuzzer program over one library or a few, for a
# build made with clang and KEL_FUZZ=ON. The libraries get the coverage feedback; the rest of the code base is
# linked as built.
function(kel_fuzz cible source)
  foreach(bibliotheque IN LISTS ARGN)
    get_target_property(options ${bibliotheque} COMPILE_OPTIONS)
    if(NOT "-fsanitize=fuzzer-no-link,address,undefined" IN_LIST options)
      target_compile_options(${bibliotheque} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    endif()
    # Compiled with flags of its own, the library leaves its group's precompiled header.
    set_target_properties(${bibliotheque} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  endforeach()
  add_executable(${cible} ${source})
  target_compile_options(${cible} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${cible} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${cible} PRIVATE ${ARGN})
endfunction()
