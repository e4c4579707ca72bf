# kelvanor_embed_resources(<target> [FOLDER <folder>])
#
# Gives a program or a loadable library the resources that os::findResource finds. The folder, resources/
# unless another is named, is searched by pattern:
#   <name>.json              type JSON
#   layouts/<name>.xml       type XML
#   bitmaps/<id>-<name>.png  type PNG, by its number
function(kelvanor_embed_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "")
    set(folder "${PROJECT_SOURCE_DIR}/resources")
    if(arg_FOLDER)
        cmake_path(ABSOLUTE_PATH arg_FOLDER OUTPUT_VARIABLE folder)
    endif()

    file(GLOB files CONFIGURE_DEPENDS "${folder}/*.json" "${folder}/layouts/*.xml" "${folder}/bitmaps/[0-9]*.png")
    if(NOT files)
        return()
    endif()

    # Compiled once, however many targets embed it.
    file(RELATIVE_PATH objects "${PROJECT_SOURCE_DIR}" "${folder}")
    string(MAKE_C_IDENTIFIER "kelvanor_${objects}" objects)
    if(NOT TARGET ${objects})
        _kelvanor_compile_resources(${objects} ${files})
    endif()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${objects}>)
endfunction()

function(_kelvanor_compile_resources objects)
    foreach(file IN LISTS ARGN)
        cmake_path(GET file STEM name)
        cmake_path(GET file EXTENSION LAST_ONLY type)
        string(REGEX REPLACE "^0*([0-9]+)-.*" "\\1" name "${name}")
        string(TOUPPER "${name}" name)
        string(TOUPPER "${type}" type)
        string(SUBSTRING "${type}" 1 -1 type)
        string(MAKE_C_IDENTIFIER "resource_${type}_${name}" symbol)

        string(APPEND statements "${name} ${type} \"${file}\"\n")
        string(APPEND inclusions "EMBED(${symbol}, \"${file}\")\n")
        string(APPEND entries "        {\"${name}\", \"${type}\", ${symbol}, ${symbol}_end},\n")
    endforeach()

    if(WIN32)
        set(source "${PROJECT_BINARY_DIR}/generated/${objects}.rc")
        file(CONFIGURE OUTPUT "${source}" CONTENT "@statements@" @ONLY)
    else()
        set(source "${PROJECT_BINARY_DIR}/generated/${objects}.cpp")
        configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ResourceTable.cpp.in" "${source}" @ONLY)
    endif()
    add_library(${objects} OBJECT "${source}")
    target_include_directories(${objects} PRIVATE "${PROJECT_SOURCE_DIR}/src")
    set_source_files_properties("${source}" PROPERTIES OBJECT_DEPENDS "${ARGN}")
endfunction()
