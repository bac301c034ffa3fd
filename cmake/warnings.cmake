# Our own targets build clean at -Wall -Wextra -Werror; third-party headers come in as SYSTEM.
function(fw_warnings target)
  # GCC 12's flow-based diagnostics report false positives on std::string and std::variant
  # code inlined at high optimisation (-Wrestrict, -Wmaybe-uninitialized); they stay
  # warnings so an optimised build is not failed by the compiler's own inlining.
  # (Those two are GCC's own; clang, which builds the fuzz targets, has neither.)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict -Wno-error=maybe-uninitialized>)
endfunction()

# One engine module: a static library named fw_<name> from every .cpp in the folder.
function(fw_engine_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A module still being written (headers only so far).
    add_library(fw_${name} INTERFACE)
    add_library(fw::${name} ALIAS fw_${name})
    target_include_directories(fw_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(fw_${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(fw_${name} STATIC ${srcs})
  add_library(fw::${name} ALIAS fw_${name})
  target_include_directories(fw_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(fw_${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  fw_warnings(fw_${name})
endfunction()

# One test binary: every .cpp in the folder, linked to gtest_main, discovered by ctest.
# tests/support/test_env.cpp gives every binary its environment (FW_SOURCE_DIR, offscreen
# video, silent sound).
# GL marks a binary that opens a graphics context: the system's GL driver leaves
# allocations behind when SDL unloads it at exit, which the leak checker of a sanitizer
# build would report as ours, so leak checking is off for those binaries (address and
# undefined-behaviour checks stay on).
function(fw_test_binary name)
  cmake_parse_arguments(T "GL" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()  # a test folder still being written
  endif()
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/test_env.cpp)
  target_compile_definitions(${name} PRIVATE FW_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}"
                                             FW_TEST_CACHE_DIR="${PROJECT_BINARY_DIR}/test-cache")
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  fw_warnings(${name})
  if(T_GL AND FW_SANITIZE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/no_leak_check.cpp)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
