# framelo_glob(<var> <dir>...): every .cpp below the folders, found again at each build.
function(framelo_glob out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# framelo_test(<name> <dir> <libs>...): one GoogleTest program per test folder.
function(framelo_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  # The shared fixtures are built once, into framelo_testkit.
  list(FILTER srcs EXCLUDE REGEX "/(app/(ShellFixture|PopupFixture|work_fixture)|page/export_fixture)\\.cpp$")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    FRAMELO_ASSET_DIR="${FRAMELO_ASSET_DIR}"
    FRAMELO_TEST_OUT_DIR="${CMAKE_BINARY_DIR}/test-out")
  set(env)
  if(FRAMELO_SANITIZE)
    # Leak detection stays on; only the system libraries' process-long caches are let off, so
    # that plain `ctest` in the build folder checks leaks as the preset does.
    set(env ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${env})
endfunction()
