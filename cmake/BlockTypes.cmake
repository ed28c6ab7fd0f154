# What a block type's directory, blocks/<unit name>/, says of the installation
# beyond its own files, and the files the build derives from every directory:
# the generic device's blocks, the catalogue of the texts block descriptions
# show, and the table of the block types the tests walk. A new block type thus
# needs no edit outside its directory (see "Adding a block type" in
# CONTRIBUTING.md).

# tolvane_block_type(GENERIC <place> | DEVICE <description> | VARIABLES | UNOFFERED
#                    [PERIODS <count>] [COMPARED_IN <test source> | NOT_COMPARED])
# Called once in each block type's CMakeLists.txt. Which device offers the
# block type in the function block library:
#   GENERIC <place>       the generic device (blocks that need no hardware),
#                         which lists its blocks in the order of their places
#   DEVICE <description>  the description data/devices/<description>, which
#                         names the block with the resources it claims
#   VARIABLES             a project's global-variable device, once per variable
#   UNOFFERED             none: the engine and the code generator serve the
#                         type for the projects that name it
# How its generated code is compared with the simulation, when its unit
# description has a step section: by the test of every block type
# (tests/differential/tests/BlockTypesTest.cpp) over 16 periods, long enough
# for every input's sequence to run through once, or PERIODS for a block that
# sums or filters over time; COMPARED_IN names the test source in
# tests/differential/tests/ that compares it instead; NOT_COMPARED says that
# no test can (the reason in a comment beside the call).
function(tolvane_block_type)
  cmake_parse_arguments(ARG "VARIABLES;UNOFFERED;NOT_COMPARED" "GENERIC;DEVICE;PERIODS;COMPARED_IN" "" ${ARGN})
  set(where "${CMAKE_CURRENT_LIST_FILE}")
  if(ARG_UNPARSED_ARGUMENTS OR ARG_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "${where}: tolvane_block_type(${ARGN}) is not understood: "
      "GENERIC <place>, DEVICE <description>, VARIABLES or UNOFFERED, then PERIODS <count>, "
      "COMPARED_IN <test source> or NOT_COMPARED")
  endif()
  set(offers "")
  foreach(offer IN ITEMS GENERIC DEVICE)
    if(DEFINED ARG_${offer})
      list(APPEND offers ${offer})
    endif()
  endforeach()
  foreach(offer IN ITEMS VARIABLES UNOFFERED)
    if(ARG_${offer})
      list(APPEND offers ${offer})
    endif()
  endforeach()
  list(LENGTH offers count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${where}: tolvane_block_type() names one of GENERIC, DEVICE, VARIABLES "
      "and UNOFFERED, not \"${offers}\"")
  endif()
  if(DEFINED ARG_GENERIC AND NOT ARG_GENERIC MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${where}: the place ${ARG_GENERIC} in the generic device is no positive number")
  endif()
  if(DEFINED ARG_PERIODS AND NOT ARG_PERIODS MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${where}: PERIODS ${ARG_PERIODS} is no positive number")
  endif()
  if(DEFINED ARG_COMPARED_IN AND ARG_NOT_COMPARED)
    message(FATAL_ERROR "${where}: a block type is COMPARED_IN a test or NOT_COMPARED, not both")
  endif()
  get_property(declared DIRECTORY PROPERTY TOLVANE_BLOCK_TYPE_OFFER SET)
  if(declared)
    message(FATAL_ERROR "${where}: tolvane_block_type() is called twice")
  endif()
  set(comparison "")
  if(DEFINED ARG_COMPARED_IN)
    set(comparison "${ARG_COMPARED_IN}")
  elseif(ARG_NOT_COMPARED)
    set(comparison NOT_COMPARED)
  endif()
  set_property(DIRECTORY PROPERTY TOLVANE_BLOCK_TYPE_OFFER ${offers})
  set_property(DIRECTORY PROPERTY TOLVANE_BLOCK_TYPE_PLACE "${ARG_GENERIC}")
  set_property(DIRECTORY PROPERTY TOLVANE_BLOCK_TYPE_DEVICE "${ARG_DEVICE}")
  set_property(DIRECTORY PROPERTY TOLVANE_BLOCK_TYPE_PERIODS "${ARG_PERIODS}")
  set_property(DIRECTORY PROPERTY TOLVANE_BLOCK_TYPE_COMPARISON "${comparison}")
endfunction()

# CMake reads a list at every ";" and keeps what stands between "[" and "]"
# together: texts are read as lists of lines with these characters, and "@",
# the sign of the stand-ins, replaced, and written back with them.
function(_tolvane_protect_text out text)
  string(REPLACE "@" "@a@" text "${text}")
  string(REPLACE ";" "@s@" text "${text}")
  string(REPLACE "[" "@o@" text "${text}")
  string(REPLACE "]" "@c@" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(_tolvane_restore_text out text)
  string(REPLACE "@c@" "]" text "${text}")
  string(REPLACE "@o@" "[" text "${text}")
  string(REPLACE "@s@" ";" text "${text}")
  string(REPLACE "@a@" "@" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The lines of a file, each protected as above.
function(_tolvane_protected_lines out file)
  file(READ "${file}" text)
  _tolvane_protect_text(text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The unit identifier of the description `file`, as its attribute writes it,
# and whether it has a step section.
function(_tolvane_unit_of file id_out step_out)
  file(STRINGS "${file}" declarations REGEX "<unit:unittype unit:id=\"[^\"]*\"")
  list(LENGTH declarations count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${file}: a block type's directory describes one unit type, not ${count}")
  endif()
  string(REGEX MATCH "unit:id=\"([^\"]*)\"" found "${declarations}")
  set(${id_out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  file(STRINGS "${file}" steps REGEX "<unit:step>")
  if(steps)
    set(${step_out} TRUE PARENT_SCOPE)
  else()
    set(${step_out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The text of an attribute value as a C++ string literal.
function(_tolvane_cpp_literal out text)
  foreach(entity IN ITEMS "&lt;|<" "&gt;|>" "&quot;|\"" "&apos;|'" "&amp;|&")
    string(REPLACE "|" ";" entity "${entity}")
    list(GET entity 0 written)
    list(GET entity 1 meant)
    string(REPLACE "${written}" "${meant}" text "${text}")
  endforeach()
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Adds the items of a block type's translations to `items`, those whose key
# an earlier block type gave already left out; a key translated otherwise
# than before fails, naming both files.
macro(_tolvane_add_translations file)
  _tolvane_protected_lines(_lines "${file}")
  set(_keys_of_file "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^[ ]*(<tr:item tr:key=\"([^\"]*)\">.*</tr:item>)[ ]*$")
      set(_item "${CMAKE_MATCH_1}")
      string(MD5 _key "${CMAKE_MATCH_2}")
      _tolvane_restore_text(_shown "${CMAKE_MATCH_2}")
      if(_key IN_LIST _keys_of_file)
        message(FATAL_ERROR "${file}: the key \"${_shown}\" is translated twice")
      endif()
      list(APPEND _keys_of_file ${_key})
      if(NOT DEFINED _translation_${_key})
        set(_translation_${_key} "${_item}")
        set(_translator_${_key} "${file}")
        string(APPEND items "    ${_item}\n")
      elseif(NOT _translation_${_key} STREQUAL _item)
        message(FATAL_ERROR "${file} translates \"${_shown}\" otherwise than ${_translator_${_key}}: "
          "the installation has one translation of a text")
      endif()
    elseif(_line MATCHES "<tr:item")
      message(FATAL_ERROR "${file}: an item stands on one line, "
        "<tr:item tr:key=\"...\"><tr:translation tr:lang=\"de\">...</tr:translation></tr:item>")
    endif()
  endforeach()
endmacro()

# tolvane_block_type_files(OUTPUT dir TABLE dir DATA dir COMPARISONS dir DIRECTORIES dirs...)
# Checks what every block type's directory among DIRECTORIES (each added to the
# build already) declares and writes, below OUTPUT, from the templates of DATA
# (the installation data, data/<file>.in):
#   devices/Generic.xml         the generic device, offering the GENERIC block
#                               types in the order of their places
#   translations/global.xml     the items of every directory's translations.xml,
#                               in the order of the directories' names, each
#                               key once
# and into TABLE the table of every directory for the tests,
# BlockTypeDirectories.h (from cmake/BlockTypeDirectories.h.in). COMPARISONS
# is the directory of the test sources COMPARED_IN names. Each failure names
# the file to mend.
function(tolvane_block_type_files)
  cmake_parse_arguments(ARG "" "OUTPUT;TABLE;DATA;COMPARISONS" "DIRECTORIES" ${ARGN})
  set(offer_name_GENERIC Generic)
  set(offer_name_DEVICE Device)
  set(offer_name_VARIABLES Variables)
  set(offer_name_UNOFFERED Unoffered)
  set(generic_entries "")
  set(items "")
  set(rows "")
  # In the order of the directories' names.
  set(names "")
  foreach(dir IN LISTS ARG_DIRECTORIES)
    get_filename_component(name "${dir}" NAME)
    list(APPEND names "${name}")
    set(dir_of_${name} "${dir}")
  endforeach()
  list(SORT names)
  foreach(name IN LISTS names)
    set(dir "${dir_of_${name}}")
    set(description "${dir}/unit.xml")
    set(declaration "${dir}/CMakeLists.txt")
    set(translations "${dir}/translations.xml")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${description}" "${translations}")
    _tolvane_unit_of("${description}" id has_step)
    set(missing "${declaration}: no tolvane_block_type() says which device offers \"${id}\" "
      "(see \"Adding a block type\" in CONTRIBUTING.md)")
    if(NOT EXISTS "${declaration}")
      message(FATAL_ERROR ${missing})
    endif()
    get_property(offer DIRECTORY "${dir}" PROPERTY TOLVANE_BLOCK_TYPE_OFFER)
    if(NOT offer)
      message(FATAL_ERROR ${missing})
    endif()
    get_property(place DIRECTORY "${dir}" PROPERTY TOLVANE_BLOCK_TYPE_PLACE)
    get_property(device DIRECTORY "${dir}" PROPERTY TOLVANE_BLOCK_TYPE_DEVICE)
    get_property(periods DIRECTORY "${dir}" PROPERTY TOLVANE_BLOCK_TYPE_PERIODS)
    get_property(comparison DIRECTORY "${dir}" PROPERTY TOLVANE_BLOCK_TYPE_COMPARISON)

    if(offer STREQUAL "GENERIC")
      if(DEFINED generic_place_${place})
        message(FATAL_ERROR "${declaration}: the place ${place} in the generic device is "
          "${generic_place_${place}}'s already")
      endif()
      set(generic_place_${place} "${name}")
      list(APPEND generic_entries "${place}|${id}")
    elseif(offer STREQUAL "DEVICE")
      set(device_file "${ARG_DATA}/devices/${device}")
      if(NOT EXISTS "${device_file}")
        message(FATAL_ERROR "${declaration}: there is no device description ${device_file}")
      endif()
      file(READ "${device_file}" device_text)
      string(FIND "${device_text}" "dev:type=\"${id}\"" offered)
      if(offered EQUAL -1)
        message(FATAL_ERROR "${declaration}: ${device_file} offers no \"${id}\" (dev:unit dev:type)")
      endif()
    endif()

    if(NOT has_step)
      if(periods OR comparison)
        message(FATAL_ERROR "${declaration}: \"${id}\" has no step code to compare")
      endif()
      set(compared None)
    elseif(comparison STREQUAL "NOT_COMPARED")
      set(compared NotCompared)
    elseif(comparison)
      set(test_source "${ARG_COMPARISONS}/${comparison}")
      if(NOT EXISTS "${test_source}")
        message(FATAL_ERROR "${declaration}: there is no test source ${test_source}")
      endif()
      _tolvane_cpp_literal(literal "${id}")
      file(READ "${test_source}" test_text)
      string(FIND "${test_text}" "${literal}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${declaration}: ${test_source} does not name \"${id}\"")
      endif()
      set(compared InOwnTest)
    else()
      set(compared InBlockTypesTest)
    endif()
    if(NOT periods)
      set(periods 16)
    endif()

    if(NOT EXISTS "${translations}")
      message(FATAL_ERROR "${translations} is missing: it holds the German of the texts "
        "\"${id}\" shows (see \"Adding a block type\" in CONTRIBUTING.md)")
    endif()
    _tolvane_protect_text(protected_id "${id}")
    string(APPEND items "    <!-- ${protected_id} -->\n")
    _tolvane_add_translations("${translations}")

    set(offer_name "${offer_name_${offer}}")
    if(NOT place)
      set(place 0)
    endif()
    _tolvane_cpp_literal(id_literal "${id}")
    string(APPEND rows "    {\"${name}\", ${id_literal}, Offer::${offer_name}, ${place}, \"${device}\", "
      "Comparison::${compared}, ${periods}},\n")
  endforeach()

  list(SORT generic_entries COMPARE NATURAL)
  set(GENERIC_DEVICE_UNITS "")
  foreach(entry IN LISTS generic_entries)
    string(REGEX REPLACE "^[0-9]+\\|" "" id "${entry}")
    string(APPEND GENERIC_DEVICE_UNITS "    <dev:unit dev:type=\"${id}\" dev:name=\"${id}\"/>\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" GENERIC_DEVICE_UNITS "${GENERIC_DEVICE_UNITS}")
  _tolvane_restore_text(BLOCK_TYPE_TRANSLATIONS "${items}")
  string(REGEX REPLACE "\n$" "" BLOCK_TYPE_TRANSLATIONS "${BLOCK_TYPE_TRANSLATIONS}")
  set(BLOCK_TYPE_DIRECTORIES "${rows}")
  string(REGEX REPLACE "\n$" "" BLOCK_TYPE_DIRECTORIES "${BLOCK_TYPE_DIRECTORIES}")
  configure_file("${ARG_DATA}/devices/Generic.xml.in" "${ARG_OUTPUT}/devices/Generic.xml" @ONLY)
  configure_file("${ARG_DATA}/translations/global.xml.in" "${ARG_OUTPUT}/translations/global.xml" @ONLY)
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/BlockTypeDirectories.h.in"
    "${ARG_TABLE}/BlockTypeDirectories.h" @ONLY)
endfunction()
