include(FindPackageHandleStandardArgs)

# kelvanor_find_plain_library(<package> <target> <header> <library>)
#
# The body of a find module. It takes the package's own CMake files where they are installed; Debian leaves
# them out, so there the header and the library make the target.
macro(kelvanor_find_plain_library package target header library)
    # RtAudio enters its build folder in the user's registry, so a native build would find the Windows one there.
    find_package(${package} CONFIG QUIET NO_CMAKE_PACKAGE_REGISTRY)
    if(NOT ${package}_FOUND)
        find_path(${package}_INCLUDE_DIR ${header} PATH_SUFFIXES ${library})
        find_library(${package}_LIBRARY ${library})
        find_package_handle_standard_args(${package} REQUIRED_VARS ${package}_LIBRARY ${package}_INCLUDE_DIR)
        if(${package}_FOUND AND NOT TARGET ${target})
            add_library(${target} UNKNOWN IMPORTED)
            set_target_properties(${target} PROPERTIES
                IMPORTED_LOCATION "${${package}_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES "${${package}_INCLUDE_DIR}")
        endif()
    endif()
endmacro()
