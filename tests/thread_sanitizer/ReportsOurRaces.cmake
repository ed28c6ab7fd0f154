# Runs the probe in each mode with the project's suppressions and fails when
# ThreadSanitizer stays silent about a race of ours in one of them.
#   cmake -DPROBE=<program> -DSUPPRESSIONS=<file> -P ReportsOurRaces.cmake
set(silent "")
foreach(mode plain invoked copied)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            "TSAN_OPTIONS=halt_on_error=0:exitcode=0:suppressions=${SUPPRESSIONS}"
            ${PROBE} ${mode}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The probe (${mode}) failed: ${result}\n${output}\n${errors}")
  endif()
  string(FIND "${errors}" "WARNING: ThreadSanitizer: data race" reported)
  if(reported EQUAL -1)
    list(APPEND silent ${mode})
  else()
    message(STATUS "${mode}: reported")
  endif()
endforeach()
if(silent)
  message(FATAL_ERROR "The races of ours in these modes were not reported: ${silent}")
endif()
