# cmake -DLIBRARY=<file> -DNM=<program> -DOBJDUMP=<program> -DWINDOWS=<bool> -P CheckBorder.cmake
#
# Reads from the built library what it exports and, on Windows, which DLLs it needs.

if(WINDOWS)
    execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}" OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    if(NOT headers MATCHES "file format pei-x86-64")
        message(FATAL_ERROR "${LIBRARY} is no 64-bit DLL")
    endif()

    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    list(TRANSFORM imports TOLOWER)
    list(FILTER imports EXCLUDE REGEX ": (advapi32|comdlg32|gdi32|kernel32|msvcrt|ole32|shell32|user32)\\.dll$")
    if(imports)
        message(FATAL_ERROR "It needs more than Windows' own DLLs: ${imports}")
    endif()

    string(REGEX MATCH "Name Pointer\\] Table\n(\t[^\n]+\n)+" names "${headers}")
    string(REGEX REPLACE "^Name[^\n]+\n" "" names "${names}")
else()
    execute_process(COMMAND "${NM}" --dynamic --defined-only "${LIBRARY}" OUTPUT_VARIABLE names
                    COMMAND_ERROR_IS_FATAL ANY)
endif()

string(REGEX MATCHALL "[^ \n]+\n" exports "${names}")
list(TRANSFORM exports STRIP)
list(SORT exports)
set(expected ACFCanUnloadNow ACFGetClassFactory ACFRegisterComponent ACFRegisterPlugin ACFShutdown ACFStartup)
if(NOT exports STREQUAL expected)
    message(FATAL_ERROR "It exports ${exports}")
endif()
