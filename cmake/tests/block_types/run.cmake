# cmake -DBUILD=dir -P run.cmake: derives the installation files from the
# fixture's block type directories, then with a block type made by the recipe
# alone, and with each fault; the derived files must be those of expected/
# (the catalogue in the order of the names, a name before the longer ones it
# begins),
# the new block type offered, translated and compared, and every fault must
# fail the configure, naming the file to mend.
set(fixture "${CMAKE_CURRENT_LIST_DIR}")

function(configure_fixture name extra)
  file(REMOVE_RECURSE "${BUILD}/${name}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${fixture}" -B "${BUILD}/${name}" -DEXTRA=${extra}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(result "${result}" PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " error "${error}")
  set(error "${error}" PARENT_SCOPE)
endfunction()

foreach(case IN ITEMS plain recipe)
  if(case STREQUAL "recipe")
    set(extra recipe)
  else()
    set(extra "")
  endif()
  configure_fixture(${case} "${extra}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The fixture's block types (${case}) failed the derivation:\n${error}")
  endif()
  foreach(derived IN ITEMS devices/Generic.xml translations/global.xml)
    get_filename_component(file "${derived}" NAME)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
      "${BUILD}/${case}/derived/${derived}" "${fixture}/expected/${case}/${file}" RESULT_VARIABLE differs)
    if(differs)
      file(READ "${BUILD}/${case}/derived/${derived}" text)
      message(FATAL_ERROR "${case}: the derived ${derived} is not expected/${case}/${file}:\n${text}")
    endif()
  endforeach()
endforeach()

# The table of the directories, with the new one compared by the test of every block type.
file(READ "${BUILD}/recipe/derived/BlockTypeDirectories.h" table)
foreach(row IN ITEMS
    "{\"Doubling\", \"Test Doubling\", Offer::Generic, 20, \"\", Comparison::InBlockTypesTest, 16},"
    "{\"Halving\", \"Test Halving\", Offer::Generic, 15, \"\", Comparison::InBlockTypesTest, 16},"
    "{\"Lamp\", \"Test Lamp\", Offer::Device, 0, \"Board.xml\", Comparison::InOwnTest, 16},"
    "{\"DoublingTwice\", \"Test Doubling Twice\", Offer::Generic, 10, \"\", Comparison::InBlockTypesTest, 50},")
  string(FIND "${table}" "${row}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The table of the block types lacks the row ${row}:\n${table}")
  endif()
endforeach()

set(faults
  "undeclared|faults/undeclared/Undeclared/CMakeLists.txt: no tolvane_block_type() says which device offers \"Test Undeclared\""
  "untranslated|faults/untranslated/Untranslated/translations.xml is missing"
  "contrary|blocks/Doubling/translations.xml translates \"The value.\" otherwise than ${fixture}/faults/contrary/Contrary/translations.xml"
  "unoffered|faults/unoffered/Knob/CMakeLists.txt: ${fixture}/data/devices/Board.xml offers no \"Test Knob\""
  "taken_place|faults/taken_place/Tripling/CMakeLists.txt: the place 20 in the generic device is Doubling's already"
  "uncompared|faults/uncompared/Meter/CMakeLists.txt: ${fixture}/comparisons/ScreenTest.cpp does not name \"Test Meter\"")
foreach(fault IN LISTS faults)
  string(REPLACE "|" ";" fault "${fault}")
  list(GET fault 0 name)
  list(GET fault 1 expected)
  configure_fixture(${name} faults/${name})
  if(result EQUAL 0)
    message(FATAL_ERROR "The fault \"${name}\" passed the derivation.")
  endif()
  string(FIND "${error}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The fault \"${name}\" failed without \"${expected}\":\n${error}")
  endif()
endforeach()
