# One static library per top folder of src/: every .cpp below the folder belongs to it, so adding
# a class means adding its two files, nothing else.
# `EXCLUDE sub` leaves out a subfolder that is a library of its own.
function(torvi_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "EXCLUDE" "")
  set(ARGN ${ARG_UNPARSED_ARGUMENTS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ARG_EXCLUDE}/")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    # A folder that holds no code yet still gives its name to the libraries above it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test program per library, run by CTest; the tests live under tests/ in the mirror folder.
# `EXCLUDE sub` leaves out a subfolder whose library has a program of its own.
function(torvi_test_program library dir)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "EXCLUDE" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ARG_EXCLUDE}/")
  endif()
  if(NOT sources)
    return()
  endif()
  set(name tests_${library})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${library} test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TORVI_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TORVI_ASSET_DIR="${TORVI_ASSET_DIR}")
  # Tests read the built assets (fonts, pictures, text tables, word data).
  if(TARGET assets)
    add_dependencies(${name} assets)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
