# Precompiled headers: the Qt and standard headers nearly every source includes, compiled once
# per kind and reused by every target of that kind (a precompiled header is only valid for the
# compile definitions it was made with). Kinds: "core" (Qt Core only) or "widgets", each for
# libraries (built with QT_NO_CAST_FROM_ASCII/QT_NO_CAST_TO_ASCII) and for tests ("_test", without).
set(VELNORA_PCH_CORE <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString>
    <QStringList> <QVariant> <functional> <memory> <optional> <stdexcept>)
set(VELNORA_PCH_WIDGETS ${VELNORA_PCH_CORE} <QAction> <QApplication> <QBoxLayout> <QComboBox> <QDialog> <QKeyEvent>
    <QLabel> <QLineEdit> <QMessageBox> <QPainter> <QPushButton> <QTableView> <QWidget>)
set(VELNORA_LIBRARY_DEFINITIONS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
option(VELNORA_PCH "Precompile the common Qt headers" ON)

foreach(_kind core widgets core_test widgets_test)
  set(_pch_target velnora_pch_${_kind})
  file(WRITE ${CMAKE_BINARY_DIR}/pch/${_kind}.cpp "// The precompiled header of the ${_kind} targets.\n")
  add_library(${_pch_target} STATIC EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/pch/${_kind}.cpp)
  # Only the header is wanted: no moc unit. The placeholder unit must use the header, for the
  # header is compiled as part of a unit that takes it.
  set_target_properties(${_pch_target} PROPERTIES AUTOMOC OFF)
  if(_kind MATCHES "^widgets")
    target_link_libraries(${_pch_target} PRIVATE Qt6::Widgets)
    set(_headers ${VELNORA_PCH_WIDGETS})
  else()
    target_link_libraries(${_pch_target} PRIVATE Qt6::Core)
    set(_headers ${VELNORA_PCH_CORE})
  endif()
  # Not QTest: its test-directory defines differ per folder and would void the header.
  if(NOT _kind MATCHES "_test$")
    target_compile_definitions(${_pch_target} PRIVATE ${VELNORA_LIBRARY_DEFINITIONS})
  endif()
  if(_kind MATCHES "_test$")
    # Last: it renames the test files' main (TestClassMain.h).
    list(APPEND _headers "${PROJECT_SOURCE_DIR}/cmake/TestClassMain.h")
  endif()
  target_precompile_headers(${_pch_target} PRIVATE ${_headers})
endforeach()

# velnora_use_pch(<target> <core|widgets> [TEST]): reuses the precompiled header of that kind.
function(velnora_use_pch target kind)
  if(NOT VELNORA_PCH)
    return()
  endif()
  if(ARGN STREQUAL "TEST")
    set(kind ${kind}_test)
  endif()
  target_precompile_headers(${target} REUSE_FROM velnora_pch_${kind})
endfunction()

# The kind of a target from its links: "widgets" when it reaches Qt Widgets through them.
function(velnora_pch_kind out)
  set(kind core)
  foreach(_l ${ARGN})
    if(_l MATCHES "^Qt6::(Widgets|PrintSupport)$")
      set(kind widgets)
    elseif(TARGET ${_l})
      get_target_property(_k ${_l} VELNORA_PCH_KIND)
      if(_k STREQUAL "widgets")
        set(kind widgets)
      endif()
    endif()
  endforeach()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# velnora_library(<name> SOURCES ... [LINKS ...])
#   One static library per folder; include root is the project root so headers are
#   included as "calendar/SolarCalendar.h".
function(velnora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  target_compile_definitions(${name} PRIVATE ${VELNORA_LIBRARY_DEFINITIONS})
  velnora_pch_kind(_kind ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES VELNORA_PCH_KIND ${_kind})
  velnora_use_pch(${name} ${_kind})
endfunction()

# Test and benchmark executables link without debug sections: each one carries every library it
# links, so with them the build tree grew to about 19 GB and filled small build machines. Their
# symbols stay (a profiler still names the functions); -DVELNORA_DEBUG_TESTS=ON keeps the rest.
option(VELNORA_DEBUG_TESTS "Keep debug sections in test and benchmark executables" OFF)
function(velnora_strip_debug target)
  if(NOT VELNORA_DEBUG_TESTS AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_link_options(${target} PRIVATE -Wl,--strip-debug)
  endif()
endfunction()

# velnora_test_suite(<prefix> TESTS ... [HELPERS ...] [LINKS ...] [TIMEOUT seconds] [LABELS ...] [TEMPLATES])
#   The QtTest classes of one folder in one executable (<prefix>_tests): one link, one moc unit.
#   Each tests/tst_<x>.cpp keeps its own main (QTEST_MAIN or written out), renamed and registered
#   under the file's name by cmake/TestClassMain.h; a generated main runs the one its first
#   argument names. CTest still
#   lists each class as its own test, <prefix>_tst_<x>, headless, with its own time-out.
#   TEMPLATES: the folder's tests copy their databases from one migrated template per engine,
#   made by the fixture test <prefix>_templates and dropped by <prefix>_templates_drop.
function(velnora_test_suite prefix)
  cmake_parse_arguments(ARG "TEMPLATES" "TIMEOUT" "TESTS;HELPERS;LINKS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(exe ${prefix}_tests)
  set(_names "")
  foreach(_t ${ARG_TESTS})
    get_filename_component(_tn ${_t} NAME_WE)
    list(APPEND _names ${_tn})
  endforeach()
  if(NOT VELNORA_PCH)
    set_source_files_properties(${ARG_TESTS} PROPERTIES
      COMPILE_OPTIONS "-include;${PROJECT_SOURCE_DIR}/cmake/TestClassMain.h")
  endif()
  set(VELNORA_TEST_PREFIX ${prefix})
  set(VELNORA_TEST_INCLUDE "")
  set(VELNORA_TEST_ACTIONS "")
  if(ARG_TEMPLATES)
    set(VELNORA_TEST_INCLUDE "#include \"testsupport/SuiteTemplates.h\"")
    set(VELNORA_TEST_ACTIONS "{\"--make-templates\", SuiteTemplates::make}, {\"--drop-templates\", SuiteTemplates::drop},")
  endif()
  set(_main ${CMAKE_CURRENT_BINARY_DIR}/${exe}_main.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/TestMain.cpp.in ${_main} @ONLY)

  add_executable(${exe} ${ARG_TESTS} ${ARG_HELPERS} ${_main})
  target_link_libraries(${exe} PRIVATE Qt6::Test ${ARG_LINKS})
  velnora_pch_kind(_kind ${ARG_LINKS})
  velnora_use_pch(${exe} ${_kind} TEST)
  # The tests include their own moc output; the generated moc unit and the main need none of the
  # precompiled Qt headers, and loading them costs seconds a unit.
  set_source_files_properties(${_main} ${CMAKE_CURRENT_BINARY_DIR}/${exe}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  velnora_strip_debug(${exe})

  set(_environment "QT_QPA_PLATFORM=offscreen;VELNORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_TEMPLATES)
    list(APPEND _environment "VELNORA_TEST_TEMPLATES=${CMAKE_CURRENT_BINARY_DIR}/test-templates")
    add_test(NAME ${prefix}_templates COMMAND ${exe} --make-templates)
    add_test(NAME ${prefix}_templates_drop COMMAND ${exe} --drop-templates)
    set_tests_properties(${prefix}_templates PROPERTIES FIXTURES_SETUP ${prefix}_templates
      TIMEOUT 300 ENVIRONMENT "${_environment}")
    set_tests_properties(${prefix}_templates_drop PROPERTIES FIXTURES_CLEANUP ${prefix}_templates
      TIMEOUT 120 ENVIRONMENT "${_environment}")
  endif()
  foreach(_tn ${_names})
    add_test(NAME ${prefix}_${_tn} COMMAND ${exe} ${_tn})
    set_tests_properties(${prefix}_${_tn} PROPERTIES
      TIMEOUT ${ARG_TIMEOUT}
      LABELS "${ARG_LABELS}"
      ENVIRONMENT "${_environment}")
    if(ARG_TEMPLATES)
      set_tests_properties(${prefix}_${_tn} PROPERTIES FIXTURES_REQUIRED ${prefix}_templates)
    endif()
  endforeach()
endfunction()

# velnora_benchmark(<name> SOURCES ... [LINKS ...]): built, never run by CTest.
function(velnora_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  velnora_strip_debug(${name})
endfunction()

# velnora_folder(<name> [LINKS ...] [TEST_LINKS ...] [TEST_TIMEOUT s])
#   The usual shape of a folder: every .cpp/.h directly in it and in its subfolders (except
#   tests/ and bench/) makes one static library; the tests/tst_*.cpp make one test executable
#   (<name>_tests, each file a CTest test named <name>_<file>) linking the library; each bench/*.cpp is one benchmark executable.
function(velnora_folder name)
  cmake_parse_arguments(ARG "" "TEST_TIMEOUT" "LINKS;TEST_LINKS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER _src EXCLUDE REGEX "/(tests|bench)/")
  set(_cpp ${_src})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(NOT _cpp)
    # Nothing built yet: an interface library keeps the links of later folders valid.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    velnora_pch_kind(_kind ${ARG_LINKS})
    set_target_properties(${name} PROPERTIES VELNORA_PCH_KIND ${_kind})
  else()
    velnora_library(${name} SOURCES ${_src} LINKS ${ARG_LINKS})
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp)
  file(GLOB _test_helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(_tests)
    set(_templates "")
    if("velnora_testsupport" IN_LIST ARG_TEST_LINKS)
      set(_templates TEMPLATES)
    endif()
    velnora_test_suite(${name} TESTS ${_tests} HELPERS ${_test_helpers} LINKS ${name} ${ARG_TEST_LINKS}
                       TIMEOUT ${ARG_TEST_TIMEOUT} ${_templates})
  endif()
  file(GLOB _benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  foreach(_b ${_benches})
    get_filename_component(_bn ${_b} NAME_WE)
    velnora_benchmark(${name}_${_bn} SOURCES ${_b} LINKS ${name} ${ARG_TEST_LINKS})
  endforeach()
endfunction()
