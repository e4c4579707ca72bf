# Half of a compilation is the parsing of other people's headers, which the sanitizer builds therefore do once.
# The others compile each file from its own includes alone, so that a missing one is found.
if(NOT KELVANOR_SANITIZERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()

# kelvanor_add_precompiled_headers(<name> [PROGRAM] [HEADERS <header>...] [USES <target>...])
#
# The standard library's heavier headers and those named, for target_precompile_headers(... REUSE_FROM <name>).
#   PROGRAM  they serve programs, which are compiled with other options than libraries
function(kelvanor_add_precompiled_headers name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PROGRAM" "" "HEADERS;USES")
    set(source "${PROJECT_BINARY_DIR}/generated/${name}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "int main() {}\n")
    if(arg_PROGRAM)
        add_executable(${name} EXCLUDE_FROM_ALL "${source}")
    else()
        add_library(${name} STATIC EXCLUDE_FROM_ALL "${source}")
    endif()
    target_link_libraries(${name} PRIVATE ${arg_USES})
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <atomic> <chrono> <cmath> <complex> <filesystem> <functional> <map> <memory>
        <optional> <span> <string> <vector> ${arg_HEADERS})
endfunction()
