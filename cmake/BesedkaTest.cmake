# besedka_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable registered with CTest case by case.
find_package(GTest REQUIRED)
include(GoogleTest)

function(besedka_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} besedka_options GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    BESEDKA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BESEDKA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "${ARG_ENV}" TIMEOUT 300)
endfunction()
