# Fails on any error or warning of desktop-file-validate (VALIDATE) about ENTRY, but one: validators before 0.27
# do not know the SingleMainWindow key that version 1.5 of the desktop entry format added.
execute_process(COMMAND ${VALIDATE} ${ENTRY} OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "[^\n]*key \"SingleMainWindow\"[^\n]*should start with \"X-\"\n?" "" output "${output}")
if(output MATCHES "error|warning")
  message(FATAL_ERROR "${output}")
endif()
