include(PrecompiledHeaders)
kelvanor_add_precompiled_headers(kelvanor_layer_headers)

# kelvanor_add_layer(<name> SOURCES <file>... [USES <target>...] [PRIVATELY_USES <target>...])
#
# One folder of src/ as the static library kelvanor::<name>. A layer includes only what it uses.
function(kelvanor_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES;PRIVATELY_USES")
    add_library(kelvanor_${name} STATIC ${arg_SOURCES})
    add_library(kelvanor::${name} ALIAS kelvanor_${name})
    target_include_directories(kelvanor_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(kelvanor_${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATELY_USES})
    target_precompile_headers(kelvanor_${name} REUSE_FROM kelvanor_layer_headers)
endfunction()
