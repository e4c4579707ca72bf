# Compiler and linker settings shared by every target.

set(KELVANOR_SANITIZERS "" CACHE STRING "Comma-separated sanitizers to build with")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Every layer ends up inside the plug-in, which shares its process with strangers.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# The host looks for the plug-in beside itself.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")

add_compile_options(
    "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic;-Wnon-virtual-dtor;-Woverloaded-virtual;-Werror>"
    # Fused multiply-adds would make the sound depend on the processor.
    "$<$<COMPILE_LANGUAGE:CXX>:-ffp-contract=off>")

if(KELVANOR_SANITIZERS)
    add_compile_options(-fsanitize=${KELVANOR_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${KELVANOR_SANITIZERS})
endif()

if(WIN32)
    add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)
    # Nothing but Windows' own DLLs may be needed at run time.
    add_link_options(-static)
    set(ZLIB_USE_STATIC_LIBS ON)
endif()
