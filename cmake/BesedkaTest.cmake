# besedka_add_test(<name> SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>])
# One GoogleTest executable registered with CTest case by case.
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
  # No GoogleTest for the target system is installed: build it here from
  # Debian's source package (googletest).
  set(BESEDKA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross-builds")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${BESEDKA_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# Under wine a test program may take several seconds to list its cases on a
# busy machine.
set(BESEDKA_TEST_DISCOVERY_TIMEOUT 5)
if(CMAKE_CROSSCOMPILING)
  set(BESEDKA_TEST_DISCOVERY_TIMEOUT 120)
endif()

function(besedka_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} besedka_options GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    BESEDKA_SOURCE_DIR="${BESEDKA_HOST_DRIVE}${PROJECT_SOURCE_DIR}"
    BESEDKA_BINARY_DIR="${BESEDKA_HOST_DRIVE}${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${BESEDKA_TEST_DISCOVERY_TIMEOUT}
                       PROPERTIES ENVIRONMENT "${ARG_ENV}" TIMEOUT 300)
endfunction()
