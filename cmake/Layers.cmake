# One static library per folder of src/, linked to the folders it builds on as src/layers.txt
# lists them. Includes carry their folder ("database/TableReader.h"), so every library sees
# src/ as its include root; the include-rules test keeps each folder to its own layer.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/layers.txt VG_LAYER_LINES REGEX "^[a-z]")

# The library of a folder: "views/html" -> vg_views_html.
function(vg_layer_target folder out)
    string(REPLACE "/" "_" name "${folder}")
    set(${out} vg_${name} PARENT_SCOPE)
endfunction()

# vg_layer_library(FOLDER SOURCES...): the folder's library, linked to the folders below it.
function(vg_layer_library folder)
    vg_layer_target(${folder} target)
    add_library(${target} STATIC ${ARGN})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    foreach(line IN LISTS VG_LAYER_LINES)
        string(REPLACE "[no Qt]" "" line "${line}")
        string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
        list(POP_FRONT fields name)
        if(name STREQUAL folder)
            foreach(below IN LISTS fields)
                if(below)
                    vg_layer_target(${below} dependency)
                    target_link_libraries(${target} PUBLIC ${dependency})
                endif()
            endforeach()
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "src/layers.txt has no line for ${folder}")
endfunction()
