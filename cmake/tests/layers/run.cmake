# cmake -DBUILD=dir -P run.cmake: configures the fixture beside this script
# without a bad link and with each kind of bad link; the first must pass, the
# others must fail and name the target, its directory and the path of links.
set(fixture "${CMAKE_CURRENT_LIST_DIR}")
set(cases
  "good|-DBAD_LINK=OFF"
  "directory|-DBAD_LINK=ON|target low of low/ reaches Fake::Widgets, which it must not: low -> mid -> fake_widgets_alias -> Fake::Widgets"
  "target|-DBAD_TARGET_LINK=ON|target toolkit of kit/ reaches Fake::Image, which it must not: toolkit -> Fake::Image")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 option)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${fixture}" -B "${BUILD}/${name}" -G Ninja ${option}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  list(LENGTH case fields)
  if(fields LESS 3)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "The layered fixture failed the check:\n${error}")
    endif()
    continue()
  endif()
  list(GET case 2 expected)
  if(result EQUAL 0)
    message(FATAL_ERROR "The fixture with a bad link (${option}) passed the check.")
  endif()
  string(REGEX REPLACE "[ \n]+" " " error "${error}")
  string(FIND "${error}" "Layer check: ${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check failed without naming the path \"${expected}\":\n${error}")
  endif()
endforeach()
