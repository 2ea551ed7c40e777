# GoogleTest for the unit and conversation tests, when one is found that
# this build can link: a GoogleTest built for another C++ library (the
# distribution's, built against libstdc++, in a build with
# -stdlib=libc++) or for another target is found all the same, and only
# the link of the tests would fail. A one-test program linked against
# GTest::gtest_main decides, again whenever the compiler, the flags or
# the GoogleTest found change. Without a usable one GTest_FOUND is false and
# configure says so in one line, and why.
find_package(GTest)
set(verdict "not found")
if(GTest_FOUND)
  # Linked again only when the compiler, the flags or the GoogleTest found
  # change: a link costs more than the rest of a configure run.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  set(key "${CMAKE_CXX_COMPILER}|${CMAKE_CXX_FLAGS}|${CMAKE_CXX_FLAGS_${config}}|"
    "${CMAKE_EXE_LINKER_FLAGS}|${CMAKE_EXE_LINKER_FLAGS_${config}}|${GTest_DIR}")
  string(JOIN "" key ${key})
  if(NOT DEFINED HPCP_GTEST_LINKS OR NOT HPCP_GTEST_LINKS_KEY STREQUAL key)
    try_compile(links
      SOURCE_FROM_CONTENT gtest_links.cpp
        "#include <gtest/gtest.h>\nTEST(GoogleTest, Links) { EXPECT_EQ(1, 1); }\n"
      LINK_LIBRARIES GTest::gtest_main
      CXX_STANDARD 20
      NO_CACHE
      OUTPUT_VARIABLE output)
    set(why "")
    if(NOT links)
      file(WRITE "${CMAKE_BINARY_DIR}/CMakeFiles/gtest-link.log" "${output}")
      if(output MATCHES "std::__(cxx11|1)::")
        set(why "built for another C++ library than this build's")
      elseif(output MATCHES "gtest/gtest.h")
        set(why "its header does not compile here")
      else()
        set(why "a one-test program does not link against it")
      endif()
    endif()
    set(HPCP_GTEST_LINKS ${links} CACHE INTERNAL "")
    set(HPCP_GTEST_LINKS_KEY "${key}" CACHE INTERNAL "")
    set(HPCP_GTEST_LINKS_WHY "${why}" CACHE INTERNAL "")
  endif()
  if(NOT HPCP_GTEST_LINKS)
    set(GTest_FOUND FALSE)
    set(verdict "found but not usable (${HPCP_GTEST_LINKS_WHY}: see "
      "${CMAKE_BINARY_DIR}/CMakeFiles/gtest-link.log)")
    string(JOIN "" verdict ${verdict})
  endif()
endif()
if(GTest_FOUND)
  include(GoogleTest)
else()
  message(NOTICE "GoogleTest ${verdict}, so only the fault runs and the "
    "install test are built: install libgtest-dev for the unit and "
    "conversation tests, or configure with -DBUILD_TESTING=OFF.")
endif()
unset(verdict)
unset(links)
unset(output)
unset(why)
unset(key)
unset(config)
