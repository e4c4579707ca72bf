# What `make fuzz` builds.
add_custom_target(fuzzers)

# kelvanor_add_fuzzer(<name> [RESOURCES] SOURCES <file>... USES <target>...)
#
# The sources define fuzzOneInput (tests/fuzz/Fuzzer.h), and tests/fuzz/corpus/<name>/ holds the first inputs.
# The fuzz preset makes the libFuzzer program <name>-fuzzer of them, every other native build the test program
# <name>-corpus-tests, which replays that corpus.
#   RESOURCES  it holds the plug-in's resources
function(kelvanor_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "RESOURCES" "" "SOURCES;USES")
    set(folder "${PROJECT_SOURCE_DIR}/tests/fuzz")

    if(KELVANOR_SANITIZERS MATCHES "fuzzer")
        set(program ${name}-fuzzer)
        add_executable(${program} ${arg_SOURCES} "${folder}/LibFuzzerEntry.cpp")
        target_include_directories(${program} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
        target_link_libraries(${program} PRIVATE ${arg_USES})
        target_link_options(${program} PRIVATE -fsanitize=fuzzer)
        add_dependencies(fuzzers ${program})
    elseif(WIN32 OR KELVANOR_SANITIZERS MATCHES "thread")
        return()
    else()
        set(program ${name}-corpus-tests)
        kelvanor_add_tests(${name}-corpus SOURCES ${arg_SOURCES} "${folder}/CorpusTest.cpp" USES ${arg_USES})
        target_compile_definitions(${program} PRIVATE "KELVANOR_CORPUS=\"${folder}/corpus/${name}\"")
    endif()

    if(arg_RESOURCES)
        kelvanor_embed_resources(${program})
    endif()
endfunction()
