find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
include(GoogleTest)

kelvanor_add_precompiled_headers(kelvanor_test_headers PROGRAM HEADERS <random> <gtest/gtest.h> USES GTest::gtest)

# Everything that the tests of this build need. The ThreadSanitizer build runs the threaded ones alone.
add_custom_target(tests)

# kelvanor_add_tests(<name> [THREADED] [EXCLUSIVE] [RESOURCES]
#                    SOURCES <file>... USES <target>... [NEEDS <target>...])
#
# The test program <name>-tests. Natively each of its tests runs in a process of its own; under Wine,
# where a start is slow, the program runs once.
#   THREADED   it also runs under ThreadSanitizer
#   EXCLUSIVE  it uses the registry or the pointer, which all programs under Wine share
#   RESOURCES  it holds the plug-in's resources
#   NEEDS      targets that it loads or starts, but does not link
#   COUNTS_HEAP  natively, it counts the heap's blocks in use, which glibc's per-thread cache of freed blocks
#                would blur: that cache is turned off for it
function(kelvanor_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "THREADED;EXCLUSIVE;RESOURCES;COUNTS_HEAP" "" "SOURCES;USES;NEEDS")
    if(KELVANOR_SANITIZERS MATCHES "thread" AND NOT arg_THREADED)
        return()
    endif()

    set(program ${name}-tests)
    add_executable(${program} ${arg_SOURCES})
    target_link_libraries(${program} PRIVATE ${arg_USES} kelvanor::test_support)
    target_precompile_headers(${program} REUSE_FROM kelvanor_test_headers)
    add_dependencies(tests ${program})
    if(arg_RESOURCES)
        kelvanor_embed_resources(${program})
    endif()
    if(arg_NEEDS)
        add_dependencies(${program} ${arg_NEEDS})
    endif()

    if(WIN32)
        add_test(NAME ${name} COMMAND ${program} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES TIMEOUT 900)
        if(arg_EXCLUSIVE)
            set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
        endif()
    else()
        set(environment "")
        if(arg_COUNTS_HEAP)
            set(environment ENVIRONMENT GLIBC_TUNABLES=glibc.malloc.tcache_count=0)
        endif()
        gtest_discover_tests(${program} TEST_PREFIX ${name}/ DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                             NO_PRETTY_VALUES PROPERTIES TIMEOUT 900 ${environment})
    endif()
endfunction()
