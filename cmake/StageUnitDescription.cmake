# cmake -DDESCRIPTION=<blocks/<type>/unit.xml> -DOUTPUT=<file> -P StageUnitDescription.cmake
# Writes a block type's unit description as it is installed: every code
# section the description includes from a template file, written as
#     <xi:include xmlns:xi="http://www.w3.org/2001/XInclude" href="code/step.c" parse="text"/>
# on one line, becomes that file's text in a CDATA section; every other byte is
# copied as it is. The inclusion means what XInclude's text inclusion means,
# so that `xmllint --xinclude` reads the description as the program does.
if(NOT DESCRIPTION OR NOT OUTPUT)
  message(FATAL_ERROR "StageUnitDescription.cmake needs DESCRIPTION and OUTPUT")
endif()
get_filename_component(type_dir "${DESCRIPTION}" DIRECTORY)
file(READ "${DESCRIPTION}" text)
set(inclusion "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"([^\"]+)\" parse=\"text\"/>")
while(text MATCHES "${inclusion}")
  set(element "${CMAKE_MATCH_0}")
  set(template "${type_dir}/${CMAKE_MATCH_1}")
  if(NOT EXISTS "${template}")
    message(FATAL_ERROR "${DESCRIPTION}: the code template ${CMAKE_MATCH_1} does not exist")
  endif()
  file(READ "${template}" code)
  string(FIND "${code}" "]]>" cdata_end)
  if(NOT cdata_end EQUAL -1)
    message(FATAL_ERROR "${template}: the text \"]]>\" cannot stand in a CDATA section")
  endif()
  string(REPLACE "${element}" "<![CDATA[${code}]]>" text "${text}")
endwhile()
if(text MATCHES "<xi:include")
  message(FATAL_ERROR "${DESCRIPTION}: an xi:include that is not the one-line form above")
endif()
file(WRITE "${OUTPUT}" "${text}")
