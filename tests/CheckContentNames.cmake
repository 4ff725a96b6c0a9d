# Runs --check-content on a content folder and checks that it fails naming each expected
# "file: /field" in its errors.   -DEXE -DCONTENT -DEXPECT="a;b"
execute_process(COMMAND ${EXE} --check-content --content ${CONTENT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "--check-content passed on ${CONTENT}")
endif()
foreach(e ${EXPECT})
  string(FIND "${err}" "${e}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no error naming \"${e}\" in:\n${err}")
  endif()
endforeach()
