# Helpers that make adding a library, a plug-in, a test or a benchmark one line.
#
# Every library directory follows one shape:
#   include/   public headers, laid out by namespace
#   src/       sources (all *.cpp are compiled)
#   tests/     unit tests (all *.cpp form one test executable)

include(GNUInstallDirs)

set(TOLVANE_BIN_DIR "${CMAKE_BINARY_DIR}/bin")
set(TOLVANE_DATA_DIR "${TOLVANE_BIN_DIR}/data")
set(TOLVANE_TEST_PLUGIN_DIR "${CMAKE_BINARY_DIR}/tests/plugins")
# The installation files the configure derives from templates data/<file>.in.
set(TOLVANE_DERIVED_DATA_DIR "${CMAKE_BINARY_DIR}/derived_data")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${TOLVANE_BIN_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${TOLVANE_BIN_DIR}")
set(CMAKE_BUILD_RPATH "\$ORIGIN")
set(CMAKE_INSTALL_RPATH "\$ORIGIN")

# Compiler settings for code of our own: warnings are errors.
function(tolvane_apply_settings target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers>
    $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra -Werror>)
  if(TOLVANE_SANITIZE)
    # Without UndefinedBehaviorSanitizer's null and alignment checks: together
    # with the attribute checks they cost a fifth of the compile time, and
    # AddressSanitizer reports a null dereference as well.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-sanitize=null,alignment,nonnull-attribute,returns-nonnull-attribute -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(TOLVANE_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default)
  # Nothing replaces a library's functions from outside: a call to a function
  # of the same source may then be inlined or bound directly, not through the
  # library's PLT. Precompiled headers carry the setting into the functions
  # they define, so every kind of library takes it; a program needs none.
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  endif()
endfunction()

# tolvane_moc_public_headers(TARGET OUT dirs...)
# The batched sources hide headers from automatic moc: every public header
# under the directories' include/ that declares a Q_OBJECT class goes through
# moc into TARGET. Editing a header configures again, so that one that gains
# or loses Q_OBJECT is sorted anew. OUT receives every public header.
function(tolvane_moc_public_headers target out)
  set(headers "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/include/*.h")
    list(APPEND headers ${found})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
  set(moc_headers "")
  foreach(header IN LISTS headers)
    file(STRINGS "${header}" declares_object REGEX "Q_OBJECT")
    if(declares_object)
      list(APPEND moc_headers "${header}")
    endif()
  endforeach()
  qt_wrap_cpp(moc_sources ${moc_headers})
  # One translation unit for all of moc's output, as automoc's own does: each
  # file alone would parse the Qt headers anew. It includes them by paths
  # relative to itself, so that a clone in another folder hits the cache.
  set_source_files_properties(${moc_sources} PROPERTIES HEADER_FILE_ONLY ON)
  set(compilation "${CMAKE_CURRENT_BINARY_DIR}/${target}_mocs.cpp")
  set(content "")
  foreach(source IN LISTS moc_sources)
    file(RELATIVE_PATH relative "${CMAKE_CURRENT_BINARY_DIR}" "${source}")
    string(APPEND content "#include \"${relative}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT "${compilation}" CONTENT "${content}" @ONLY)
  target_sources(${target} PRIVATE ${moc_sources} ${compilation})
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# tolvane_catalogues(TARGET DIR ts-dir DIRS module-dirs... HEADERS headers...)
# The Qt Linguist catalogues TARGET_<language>.ts of every language the
# installation offers, kept in DIR: built into the staged translations
# directory, where the translation manager finds every "*_<language>.qm", and
# installed there. `TARGET_lupdate` brings them up to date with the modules'
# sources and HEADERS.
function(tolvane_catalogues target)
  cmake_parse_arguments(ARG "" "DIR" "DIRS;HEADERS" ${ARGN})
  set(ts_files "")
  foreach(language IN ITEMS de en)
    list(APPEND ts_files "${ARG_DIR}/${target}_${language}.ts")
  endforeach()
  set_source_files_properties(${ts_files} PROPERTIES OUTPUT_LOCATION "${TOLVANE_DATA_DIR}/translations")
  qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files)
  install(FILES ${qm_files} DESTINATION bin/data/translations)
  set(sources ${ARG_HEADERS})
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/src/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  qt_add_lupdate(${target} TS_FILES ${ts_files} SOURCES ${sources} OPTIONS -no-obsolete -locations none)
endfunction()

function(_tolvane_sources out dir)
  file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Sources per batch: parsing the heavy headers and emitting their inline code
# dominate a compile, and a batch pays for them once.
set(TOLVANE_BATCH_SIZE 64)

# _tolvane_batches(OUT TARGET sources...)
# With TOLVANE_UNITY_BUILD, the C++ sources of a target as batches of
# TOLVANE_BATCH_SIZE, each one translation unit: the heavy headers are parsed,
# and their templates instantiated, once per batch. A batch includes its
# sources by paths relative to itself, so that with ccache's base directory a
# clone in another folder preprocesses to the same text and hits what this
# tree stored. (CMake's own unity build writes absolute paths.)
function(_tolvane_batches out target)
  set(sources ${ARGN})
  if(NOT TOLVANE_UNITY_BUILD)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(directory "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches")
  # A source marked SKIP_UNITY_BUILD_INCLUSION is compiled on its own.
  set(cpp_sources "")
  set(result "")
  foreach(source IN LISTS sources)
    get_source_file_property(alone "${source}" SKIP_UNITY_BUILD_INCLUSION)
    if(source MATCHES "\\.cpp$" AND NOT alone)
      list(APPEND cpp_sources "${source}")
    else()
      list(APPEND result "${source}")
    endif()
  endforeach()
  list(LENGTH cpp_sources total)
  set(start 0)
  while(start LESS total)
    list(SUBLIST cpp_sources ${start} ${TOLVANE_BATCH_SIZE} batch)
    set(content "")
    foreach(source IN LISTS batch)
      file(RELATIVE_PATH relative "${directory}" "${source}")
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(batch_file "${directory}/batch_${start}.cpp")
    file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${content}" @ONLY)
    list(APPEND result "${batch_file}")
    math(EXPR start "${start} + ${TOLVANE_BATCH_SIZE}")
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# tolvane_library(NAME [DIRS dirs...] [LINKS public-deps...] [PRIVATE_LINKS deps...])
# A shared library from src/*.cpp with include/ as its public header root. A library
# made of several modules names their directories in DIRS; each has src/ and include/.
function(tolvane_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS;PRIVATE_LINKS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ".")
  endif()
  set(sources "")
  set(includes "")
  foreach(dir IN LISTS ARG_DIRS)
    _tolvane_sources(found "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/src")
    list(APPEND sources ${found})
    list(APPEND includes "$<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/${dir}/include>")
  endforeach()
  _tolvane_batches(sources ${name} ${sources})
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${includes} $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  tolvane_apply_settings(${name})
  install(TARGETS ${name} LIBRARY DESTINATION bin)
endfunction()

# tolvane_program(NAME [DIR dir] [LINKS deps...])
# A program from the sources in DIR/src (default: the current directory's src),
# built into bin/ beside the libraries and installed there.
function(tolvane_program name)
  cmake_parse_arguments(ARG "" "DIR" "LINKS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ".")
  endif()
  _tolvane_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/src")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  tolvane_apply_settings(${name})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# tolvane_plugin(NAME [TEST] SOURCES files... [LINKS deps...])
# A run-time loaded plug-in: the file NAME.so, without a "lib" prefix. A TEST
# plug-in goes to the tests' plug-in directory and is not installed.
function(tolvane_plugin name)
  cmake_parse_arguments(ARG "TEST" "" "SOURCES;LINKS" ${ARGN})
  if(ARG_TEST AND NOT TOLVANE_TESTS)
    return()
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  tolvane_apply_settings(${name})
  if(ARG_TEST)
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY "${TOLVANE_TEST_PLUGIN_DIR}"
      BUILD_RPATH "${TOLVANE_BIN_DIR}")
  else()
    install(TARGETS ${name} LIBRARY DESTINATION bin)
  endif()
endfunction()

# Compiler settings of test code.
function(_tolvane_test_settings target)
  tolvane_apply_settings(${target})
  # A test's own code is compiled without optimization in a debug build: the
  # optimizer costs most of the compile time of test code, which runs briefly,
  # while the libraries under test keep the build type's optimization.
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0>)
  # AddressSanitizer's checks as calls into its run-time rather than inline
  # code: test code then compiles in a tenth less time and checks the same.
  # UndefinedBehaviorSanitizer's check of dynamic types (vptr) costs test code
  # another tenth; it stays on for the libraries, whose objects it guards.
  if(TOLVANE_SANITIZE)
    target_compile_options(${target} PRIVATE --param=asan-instrumentation-with-call-threshold=0
      -fno-sanitize=vptr)
  endif()
  # A fixture in an unnamed namespace is the usual form of a test file; in a
  # batch of sources the file is an included one, for which GCC warns of it.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# tolvane_test(NAME [DIR module-dirs...] [LINKS deps...] [DEPENDS targets...] [SHARDS n]
#               [COST seconds] [X_SERVER])
# One GoogleTest executable from tests/*.cpp (of each DIR, when given), run as one CTest
# test, or as n CTest tests that each run a share of its cases, for an executable
# whose cases take long enough to be worth running side by side. DEPENDS names
# targets the tests need at run time, such as test plug-ins. COST, the rough run time
# of a test (a shard) on one core, makes CTest start the long tests first in a fresh
# build tree, which has no timings of its own yet: on two cores the short tests and
# the waiting ones then fill the gaps, instead of the long ones running last.
# X_SERVER runs the executable under a virtual X server (scripts/lib/x_test.sh)
# instead of Qt's offscreen platform, for tests that need what only X does.
function(tolvane_test name)
  if(NOT TOLVANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "X_SERVER" "SHARDS;COST" "DIR;LINKS;DEPENDS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ".")
  endif()
  set(sources "")
  foreach(dir IN LISTS ARG_DIR)
    _tolvane_sources(found "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/tests")
    list(APPEND sources ${found})
  endforeach()
  _tolvane_batches(sources ${name} ${sources})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} test_build_tree GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${TOLVANE_BIN_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  # Tests read the installation data as the build stages it.
  add_dependencies(${name} stage_data)
  _tolvane_test_settings(${name})
  set_target_properties(${name} PROPERTIES TOLVANE_TEST ON)
  # One CTest test per executable: starting a sanitized process per test case
  # would cost more than the cases themselves.
  if(ARG_X_SERVER)
    add_test(NAME ${name} COMMAND "${CMAKE_SOURCE_DIR}/scripts/lib/x_test.sh" $<TARGET_FILE:${name}> --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    set(tests ${name})
  elseif(NOT ARG_SHARDS)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    set(tests ${name})
  else()
    set(tests "")
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${name}_${shard} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
      list(APPEND tests ${name}_${shard})
    endforeach()
  endif()
  if(ARG_COST)
    set_tests_properties(${tests} PROPERTIES COST ${ARG_COST})
  endif()
endfunction()

# tolvane_benchmark(NAME SOURCES files... [LINKS deps...])
function(tolvane_benchmark name)
  if(NOT TOLVANE_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark_main)
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  tolvane_apply_settings(${name})
endfunction()

# Stages one file at `relative` below the staged data directory, copied from
# `source`; OUT gets the staged file appended.
function(_tolvane_stage_copy out source relative)
  set(staged_file "${TOLVANE_DATA_DIR}/${relative}")
  add_custom_command(OUTPUT "${staged_file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${staged_file}"
    DEPENDS "${source}"
    VERBATIM)
  set(${out} ${${out}} "${staged_file}" PARENT_SCOPE)
endfunction()

# The installation files of the block types, from their directories
# blocks/<type>/ (see "Adding a block type" in CONTRIBUTING.md): the unit
# description, with the code templates it includes put in, and the pictures
# beside it as units/<type>.unit/, the help pages as help/<language>/blocks/.
# OUT gets the staged files appended; each is installed where it is staged.
function(_tolvane_stage_block_types out)
  set(type_files "")
  set(stage_script "${CMAKE_SOURCE_DIR}/cmake/StageUnitDescription.cmake")
  file(GLOB descriptions CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/blocks/*/unit.xml")
  foreach(description IN LISTS descriptions)
    get_filename_component(type_dir "${description}" DIRECTORY)
    get_filename_component(type "${type_dir}" NAME)
    set(unit_dir "units/${type}.unit")
    file(GLOB templates CONFIGURE_DEPENDS "${type_dir}/code/*.c")
    set(staged_description "${TOLVANE_DATA_DIR}/${unit_dir}/unit.xml")
    add_custom_command(OUTPUT "${staged_description}"
      COMMAND ${CMAKE_COMMAND} -DDESCRIPTION=${description} -DOUTPUT=${staged_description} -P ${stage_script}
      DEPENDS "${description}" ${templates} "${stage_script}"
      VERBATIM)
    list(APPEND type_files "${staged_description}")
    install(FILES "${staged_description}" DESTINATION bin/data/${unit_dir})
    file(GLOB pictures CONFIGURE_DEPENDS "${type_dir}/*.png")
    foreach(picture IN LISTS pictures)
      get_filename_component(name "${picture}" NAME)
      _tolvane_stage_copy(type_files "${picture}" "${unit_dir}/${name}")
      install(FILES "${picture}" DESTINATION bin/data/${unit_dir})
    endforeach()
    foreach(language IN ITEMS de en)
      file(GLOB pages CONFIGURE_DEPENDS "${type_dir}/help/${language}/*.html")
      foreach(page IN LISTS pages)
        get_filename_component(name "${page}" NAME)
        _tolvane_stage_copy(type_files "${page}" "help/${language}/blocks/${name}")
        install(FILES "${page}" DESTINATION bin/data/help/${language}/blocks)
      endforeach()
    endforeach()
  endforeach()
  set(${out} ${${out}} ${type_files} PARENT_SCOPE)
endfunction()

# Stages the installation data beside the programs, data/ and the block types'
# files, and writes the tolvane.ini that points at it, so that the build tree
# runs like an installation; `cmake --install` lays out the same tree.
function(tolvane_stage_data)
  set(source_root "${CMAKE_SOURCE_DIR}/data")
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS RELATIVE "${source_root}" "${source_root}/*")
  set(staged "")
  foreach(relative IN LISTS data_files)
    # A template gives the file the configure derived from it.
    if(relative MATCHES "^(.*)\\.in$")
      set(derived "${TOLVANE_DERIVED_DATA_DIR}/${CMAKE_MATCH_1}")
      if(NOT EXISTS "${derived}")
        message(FATAL_ERROR "data/${relative}: the configure derived no ${derived} from it")
      endif()
      _tolvane_stage_copy(staged "${derived}" "${CMAKE_MATCH_1}")
      get_filename_component(derived_dir "${CMAKE_MATCH_1}" DIRECTORY)
      install(FILES "${derived}" DESTINATION bin/data/${derived_dir})
      continue()
    endif()
    _tolvane_stage_copy(staged "${source_root}/${relative}" "${relative}")
  endforeach()
  _tolvane_stage_block_types(staged)
  add_custom_target(stage_data ALL DEPENDS ${staged})

  set(TOLVANE_INI_DATA_DIR "${TOLVANE_DATA_DIR}")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/tolvane.ini.in" "${TOLVANE_BIN_DIR}/tolvane.ini" @ONLY)

  if(EXISTS "${source_root}")
    install(DIRECTORY "${source_root}/" DESTINATION bin/data PATTERN "*.in" EXCLUDE)
  endif()
  set(TOLVANE_INI_DATA_DIR "${CMAKE_INSTALL_PREFIX}/bin/data")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/tolvane.ini.in" "${CMAKE_BINARY_DIR}/install/tolvane.ini" @ONLY)
  install(FILES "${CMAKE_BINARY_DIR}/install/tolvane.ini" DESTINATION bin)
endfunction()

# Precompiled headers. A batch of sources spends a third or more of its
# compile time parsing the headers of Qt, Xerces, Boost and the standard
# library. Only headers from outside the tree go in, so that a header compiles
# alike in every clone and ccache serves it to another one.
#
# The headers of Qt Widgets and of the standard library that the GUI code
# includes most.
set(_tolvane_qt_pch_headers
  <QAction> <QApplication> <QBoxLayout> <QComboBox> <QCoreApplication> <QDialog> <QDialogButtonBox>
  <QGraphicsItem> <QGraphicsScene> <QGraphicsSceneMouseEvent> <QGraphicsView> <QIcon> <QLabel>
  <QLineEdit> <QMenu> <QMessageBox> <QPainter> <QPainterPath> <QPixmap> <QPushButton> <QSettings>
  <QString> <QVariant> <QWidget>
  <algorithm> <chrono> <filesystem> <functional> <map> <memory> <optional> <string> <unordered_map>
  <variant> <vector>)
# The headers the core's batches include most: Qt Core, Xerces' DOM and
# parser, Boost's graph and small vector, and the standard library's.
set(_tolvane_core_pch_headers
  <QList> <QMap> <QMetaType> <QProcess> <QString> <QStringList>
  <xercesc/dom/DOMDocument.hpp> <xercesc/dom/DOMElement.hpp> <xercesc/dom/DOMImplementation.hpp>
  <xercesc/framework/MemBufInputSource.hpp> <xercesc/parsers/XercesDOMParser.hpp>
  <xercesc/util/TransService.hpp>
  <boost/container/small_vector.hpp> <boost/graph/adjacency_list.hpp>
  <algorithm> <any> <atomic> <chrono> <condition_variable> <deque> <filesystem> <fstream> <functional>
  <list> <map> <memory> <mutex> <set> <span> <sstream> <string> <thread> <unordered_map> <utility>
  <variant> <vector>)

# tolvane_precompiled_qt(TARGET): TARGET, a library or a test program on Qt
# Widgets, takes the precompiled Qt Widgets headers.
function(tolvane_precompiled_qt target)
  _tolvane_precompiled(${target} qt Qt6::Widgets ${_tolvane_qt_pch_headers})
endfunction()

# tolvane_precompiled_core(TARGET): TARGET, a library or a test program on the
# core or the utility library, takes the precompiled core headers. Boost's
# headers lie on the compiler's own path: linking Boost::headers would define
# BOOST_ALL_NO_LIB, which the utility library's compilations lack, and GCC
# refuses a header made with a macro the compilation does not define.
function(tolvane_precompiled_core target)
  _tolvane_precompiled(${target} core "Qt6::Core;XercesC::XercesC" ${_tolvane_core_pch_headers})
endfunction()

# _tolvane_precompiled(TARGET KIND LINKS headers...)
# Compiles TARGET with the shared precompiled header of KIND (`<KIND>_pch`),
# made once from the headers with the LINKS' include paths. GCC takes a
# precompiled header only from a compilation with the same code generation
# flags, so there is one per flag set: `<KIND>_pch` with the libraries' flags
# and `<KIND>_test_pch` with the tests' (no optimization, GoogleTest's headers
# as well).
function(_tolvane_precompiled target kind links)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(test ${target} TOLVANE_TEST)
  if(test)
    set(pch ${kind}_test_pch)
  else()
    set(pch ${kind}_pch)
  endif()
  if(NOT TARGET ${pch})
    set(source "${CMAKE_BINARY_DIR}/${pch}.cpp")
    file(GENERATE OUTPUT "${source}" CONTENT "")
    add_library(${pch} OBJECT "${source}")
    target_link_libraries(${pch} PRIVATE ${links})
    if(test)
      target_link_libraries(${pch} PRIVATE GTest::gmock)
      _tolvane_test_settings(${pch})
      target_precompile_headers(${pch} PRIVATE ${ARGN} <gmock/gmock.h> <gtest/gtest.h>)
    else()
      tolvane_apply_settings(${pch})
      target_precompile_headers(${pch} PRIVATE ${ARGN})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  # When its direct look-up misses, ccache preprocesses the source, and with
  # a precompiled header caches nothing unless the header is named in the
  # output.
  if(CCACHE_PROGRAM)
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()
