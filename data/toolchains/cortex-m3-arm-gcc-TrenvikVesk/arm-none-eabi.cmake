# CMake tool chain file of the board's tool chain: a bare-metal Cortex-M3 build with
# the arm-none-eabi tools. The build of a generated tree passes the programs and flags
# of the tool chain description on the command line; the defaults here make the file
# usable on its own too.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

# No operating system to run a test program on: CMake checks the compiler by
# building a library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

if(NOT CMAKE_C_COMPILER)
  set(CMAKE_C_COMPILER arm-none-eabi-gcc)
endif()
if(NOT CMAKE_AR)
  set(CMAKE_AR arm-none-eabi-ar)
endif()

set(CMAKE_C_FLAGS_INIT "-mcpu=cortex-m3 -mthumb")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mcpu=cortex-m3 -mthumb --specs=nano.specs --specs=nosys.specs")
