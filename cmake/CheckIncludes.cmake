# Fails when a file of LIBRARY includes (with quotes) a file of the source tree that belongs to a
# library outside ALLOWED (itself and what it links), or to no library at all; writes STAMP
# otherwise. Run by the build with cmake -P (see GameLibraries.cmake).
#   ROOT             the source tree
#   FILES            a file listing LIBRARY's sources and headers, one a line
#   ALLOWED          the libraries LIBRARY may include from, separated by commas
#   LIBRARY_FOLDERS  every library as name=folder, separated by commas
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${FILES} files)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
string(REPLACE "," ";" LIBRARY_FOLDERS "${LIBRARY_FOLDERS}")

set(owners "")
set(owner_folders "")
foreach(pair ${LIBRARY_FOLDERS})
    string(REPLACE "=" ";" parts ${pair})
    list(GET parts 0 owner)
    list(GET parts 1 folder)
    list(APPEND owners ${owner})
    list(APPEND owner_folders ${folder})
endforeach()
list(LENGTH owners owner_count)
math(EXPR last_owner "${owner_count} - 1")

set(problems "")
foreach(file ${files})
    if(file STREQUAL "")
        continue()
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" path "${line}")
        if(NOT EXISTS ${ROOT}/${path})
            continue()  # not from the source tree
        endif()
        # The library whose folder is the longest prefix of the path owns it.
        set(owner "")
        set(owner_length 0)
        foreach(i RANGE ${last_owner})
            list(GET owner_folders ${i} folder)
            string(LENGTH "${folder}" length)
            if(path MATCHES "^${folder}/" AND length GREATER owner_length)
                list(GET owners ${i} owner)
                set(owner_length ${length})
            endif()
        endforeach()
        if(owner STREQUAL "")
            string(REPLACE "${ROOT}/" "" shown ${file})
            list(APPEND problems "  ${shown} includes ${path}, which belongs to no library")
        elseif(NOT owner IN_LIST ALLOWED)
            string(REPLACE "${ROOT}/" "" shown ${file})
            list(APPEND problems
                 "  ${shown} includes ${path} (library ${owner}), which ${LIBRARY} does not link")
        endif()
    endforeach()
endforeach()

if(problems)
    string(REPLACE ";" "\n" shown_problems "${problems}")
    message(FATAL_ERROR "${LIBRARY} includes what it does not link:\n${shown_problems}\n"
                        "Link the library in its game_library() line, or move the code.")
endif()
file(TOUCH ${STAMP})
