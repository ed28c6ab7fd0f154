# cmake -DBUILD=dir -P run.cmake: configures the fixture beside this script
# without and with a bad link; the first must pass, the second must fail and
# name the target, its directory and the path of links.
set(fixture "${CMAKE_CURRENT_LIST_DIR}")
foreach(bad IN ITEMS OFF ON)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${fixture}" -B "${BUILD}/bad_${bad}" -G Ninja -DBAD_LINK=${bad}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  if(NOT bad AND NOT result EQUAL 0)
    message(FATAL_ERROR "The layered fixture failed the check:\n${error}")
  endif()
  if(bad)
    if(result EQUAL 0)
      message(FATAL_ERROR "The fixture with a bad link passed the check.")
    endif()
    string(REGEX REPLACE "[ \n]+" " " error "${error}")
    set(expected "Layer check: target low of low/ reaches Fake::Widgets, which it must not: low -> mid -> fake_widgets_alias -> Fake::Widgets")
    string(FIND "${error}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "The check failed without naming the path \"${expected}\":\n${error}")
    endif()
  endif()
endforeach()
