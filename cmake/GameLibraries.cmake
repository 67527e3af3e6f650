# The game's libraries and the rule that keeps their layering honest.
#
#   game_library(<name> <folder> <link>...)
#
# declares a library: every .cpp below <folder>, except below a folder that is a library of its
# own, and what it links: other game libraries by name, imported targets (box2d::box2d) for
# outside code. game_define_libraries() then makes the targets, once every library is declared
# (the order of declarations does not matter). A link to a game library that is not declared,
# or a declared folder that does not exist, fails the configure step.
#
# Every build checks the quoted includes of each library's sources and headers: a file may
# include from its own library and from the libraries it links, directly or through them, and
# from nothing else of the source tree. A folder below a library that is not declared itself
# belongs to that library and is checked with it; a top-level folder that holds sources must be
# a library (or one of the program and data folders below).

set_property(GLOBAL PROPERTY GAME_LIBRARY_NAMES "")

# Top-level folders that are no library: programs, tests, data and tooling.
set(GAME_NON_LIBRARY_FOLDERS app assets bench build cmake scripts tests)

function(game_library name folder)
    set_property(GLOBAL APPEND PROPERTY GAME_LIBRARY_NAMES ${name})
    set_property(GLOBAL PROPERTY GAME_LIBRARY_FOLDER_${name} ${folder})
    set_property(GLOBAL PROPERTY GAME_LIBRARY_LINKS_${name} "${ARGN}")
endfunction()

# The game libraries that `name` links, directly or through others, `name` included.
function(_game_library_closure name out)
    set(closure ${name})
    set(queue ${name})
    while(queue)
        list(POP_FRONT queue current)
        get_property(links GLOBAL PROPERTY GAME_LIBRARY_LINKS_${current})
        foreach(link ${links})
            if(NOT link MATCHES "::" AND NOT link IN_LIST closure)
                list(APPEND closure ${link})
                list(APPEND queue ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} ${closure} PARENT_SCOPE)
endfunction()

function(game_define_libraries)
    get_property(names GLOBAL PROPERTY GAME_LIBRARY_NAMES)
    set(folders "")
    set(pairs "")
    foreach(name ${names})
        get_property(folder GLOBAL PROPERTY GAME_LIBRARY_FOLDER_${name})
        if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
            message(FATAL_ERROR "library ${name}: its folder ${folder}/ does not exist")
        endif()
        list(APPEND folders ${folder})
        list(APPEND pairs "${name}=${folder}")
        get_property(links GLOBAL PROPERTY GAME_LIBRARY_LINKS_${name})
        foreach(link ${links})
            if(NOT link MATCHES "::" AND NOT link IN_LIST names)
                message(FATAL_ERROR "library ${name} links ${link}, which is not declared "
                                    "(game_library(${link} <folder> ...))")
            endif()
        endforeach()
    endforeach()

    file(GLOB top LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*)
    foreach(entry ${top})
        if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${entry} OR entry MATCHES "^\\."
           OR entry IN_LIST GAME_NON_LIBRARY_FOLDERS OR entry IN_LIST folders)
            continue()
        endif()
        file(GLOB_RECURSE loose CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${entry}/*.cpp
             ${CMAKE_SOURCE_DIR}/${entry}/*.h)
        if(loose)
            message(FATAL_ERROR "${entry}/ holds sources but no library: declare it with "
                                "game_library(<name> ${entry} <what it links>...)")
        endif()
    endforeach()

    set(libraries "")
    foreach(name ${names})
        get_property(folder GLOBAL PROPERTY GAME_LIBRARY_FOLDER_${name})
        get_property(links GLOBAL PROPERTY GAME_LIBRARY_LINKS_${name})
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
        # A folder below this one that is a library of its own keeps its files.
        foreach(other ${folders})
            if(NOT other STREQUAL folder AND other MATCHES "^${folder}/")
                list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${other}/")
                list(FILTER headers EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${other}/")
            endif()
        endforeach()

        if(sources)
            add_library(${name} STATIC ${sources})
            target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
            target_link_libraries(${name} PUBLIC ${links})
        else()
            add_library(${name} INTERFACE)
            target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
            target_link_libraries(${name} INTERFACE ${links})
        endif()
        list(APPEND libraries ${name})

        _game_library_closure(${name} allowed)
        # Commas, not semicolons: a semicolon would split the command's argument.
        string(REPLACE ";" "," allowed "${allowed}")
        string(REPLACE ";" "," library_folders "${pairs}")
        set(list_file ${CMAKE_BINARY_DIR}/layering/${name}.files)
        string(REPLACE ";" "\n" file_lines "${sources};${headers}")
        file(WRITE ${list_file}.new "${file_lines}\n")
        file(COPY_FILE ${list_file}.new ${list_file} ONLY_IF_DIFFERENT)
        set(stamp ${CMAKE_BINARY_DIR}/layering/${name}.checked)
        add_custom_command(
            OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -DLIBRARY=${name} -DROOT=${CMAKE_SOURCE_DIR}
                    -DFILES=${list_file} -DALLOWED=${allowed} -DLIBRARY_FOLDERS=${library_folders}
                    -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
            DEPENDS ${sources} ${headers} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
            COMMENT "Checking what ${name} includes"
            VERBATIM)
        add_custom_target(${name}_includes DEPENDS ${stamp})
        add_dependencies(${name} ${name}_includes)
    endforeach()
    set(GAME_LIBRARIES ${libraries} PARENT_SCOPE)
endfunction()
