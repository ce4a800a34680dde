# Runs the include check over a small tree that holds one include of every kind it must refuse
# (and some it must allow), and compares what it reports with the expected list.
# Arguments: -DPYTHON=<python3> -DSCRIPT=<scripts/check-layers> -DTREE=<src folder> -DEXPECTED=<file>
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" "${TREE}" RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "check-layers exited with ${result}, not 1, over a tree with wrong includes")
endif()
file(READ "${EXPECTED}" expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "check-layers reported:\n${output}\nexpected:\n${expected}")
endif()
