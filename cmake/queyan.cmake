# One static library per floor and per feature, each with its own QML module.
#
#   queyan_library(<name> URI <Queyan.X> [NO_QML]
#       SOURCES <c++ files> QML_FILES <qml files> SINGLETONS <qml singletons>
#       LINKS <libraries below it>)
#
# makes the target queyan_<name> and, unless NO_QML, the QML module <uri>. The generated type registrations
# include headers by file name, so each header's folder is an include
# directory of its own library.

set_property(GLOBAL PROPERTY QUEYAN_QML_MODULES "")

# Each library compiles as a few unity files (its sources, its compiled QML
# and its type registrations together): the Qt and QCoro headers, parsed and
# instrumented once per unity file instead of once per source, were most of
# the build. A file-local name (anonymous namespace, static) must therefore
# be unique within its library.
set(QUEYAN_UNITY_BATCH_SIZE 16)
# Every descriptor, "header|function", in the order the libraries are made
# (the floors bottom up, the domains, the features), and their libraries.
set_property(GLOBAL PROPERTY QUEYAN_DESCRIPTORS "")
set_property(GLOBAL PROPERTY QUEYAN_DESCRIBED_LIBRARIES "")

# A library says what it brings to the program (services, routes, session
# hooks) in one descriptor: <folder>_floor.h / <area>_domain.h / <folder>_feature.h
# declaring <folder>Floor() / <area>Domain() / <folder>Feature(). A floor or a
# domain without such a file brings nothing; a feature always has one.
function(queyan_describe target header function)
    set_property(GLOBAL APPEND PROPERTY QUEYAN_DESCRIPTORS "${header}|${function}")
    set_property(GLOBAL APPEND PROPERTY QUEYAN_DESCRIBED_LIBRARIES ${target})
endfunction()

function(queyan_library name)
    cmake_parse_arguments(arg "NO_QML" "URI" "SOURCES;QML_FILES;SINGLETONS;LINKS;RESOURCES" ${ARGN})
    set(target queyan_${name})
    qt_add_library(${target} STATIC)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUEYAN_UNITY_BATCH_SIZE})
    target_sources(${target} PRIVATE ${arg_SOURCES})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT folder MATCHES "^(domain|modules)/" AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}_floor.h)
        queyan_describe(${target} ${folder}/${name}_floor.h ${name}Floor)
    endif()
    target_link_libraries(${target} PUBLIC queyan_common ${arg_LINKS})
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(file IN LISTS arg_SOURCES)
        get_filename_component(path ${file} ABSOLUTE)
        get_filename_component(dir ${path} DIRECTORY)
        list(APPEND dirs ${dir})
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    target_include_directories(${target} PRIVATE ${dirs})
    if(QUEYAN_PCH_TARGET)
        target_precompile_headers(${target} REUSE_FROM ${QUEYAN_PCH_TARGET})
    endif()
    if(arg_NO_QML)
        return()
    endif()

    foreach(file IN LISTS arg_SINGLETONS)
        set_source_files_properties(${file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endforeach()
    string(REPLACE "." "/" uri_path ${arg_URI})
    string(REPLACE "." "_" registration ${arg_URI})
    # No plugin per module: a static program registers its types itself
    # (src/app/qml_modules.cpp.in), which saves two compiled files and a moc
    # run per module. Nothing that qt_add_qml_module adds around the library
    # needs moc either.
    set(CMAKE_AUTOMOC OFF)
    qt_add_qml_module(${target}
        URI ${arg_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        OUTPUT_DIRECTORY ${QT_QML_OUTPUT_DIRECTORY}/${uri_path}
        IMPORT_PATH ${QT_QML_OUTPUT_DIRECTORY}
        NO_PLUGIN
        QML_FILES ${arg_QML_FILES} ${arg_SINGLETONS}
        RESOURCES ${arg_RESOURCES}
    )
    set_property(GLOBAL APPEND PROPERTY QUEYAN_QML_MODULES "${target}|qml_register_types_${registration}")
endfunction()

# A domain in src/domain/<area>: the library queyan_domain_<area> and the QML
# module Queyan.Domain.<Area>. LINKS names what it builds on: shared floors
# and other domains (tools/check_floors.cmake holds its code to them).
function(queyan_domain area)
    queyan_pascal_case(${area} pascal)
    queyan_library(domain_${area} URI Queyan.Domain.${pascal} ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}_domain.h)
        queyan_camel_case(${area} camel)
        queyan_describe(queyan_domain_${area} domain/${area}/${area}_domain.h ${camel}Domain)
    endif()
endfunction()

# A feature in src/modules/<folder>: the library queyan_<folder>, the QML
# module Queyan.<Folder> and the descriptor <folder>Feature() declared in
# <folder>_feature.h. Features link the shared floors and the domains their
# LINKS name, never each other.
function(queyan_feature folder)
    queyan_pascal_case(${folder} pascal)
    queyan_library(${folder} URI Queyan.${pascal} ${ARGN})
    target_link_libraries(queyan_${folder} PUBLIC queyan_shared)
    queyan_camel_case(${folder} camel)
    queyan_describe(queyan_${folder} modules/${folder}/${folder}_feature.h ${camel}Feature)
endfunction()

# snake_case → PascalCase
function(queyan_pascal_case text out)
    queyan_camel_case(${text} camel)
    string(SUBSTRING ${camel} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${camel} 1 -1 rest)
    set(${out} ${first}${rest} PARENT_SCOPE)
endfunction()

# snake_case → camelCase
function(queyan_camel_case text out)
    string(REPLACE "_" ";" parts ${text})
    set(result "")
    foreach(part IN LISTS parts)
        if(result STREQUAL "")
            set(result ${part})
        else()
            string(SUBSTRING ${part} 0 1 first)
            string(TOUPPER ${first} first)
            string(SUBSTRING ${part} 1 -1 rest)
            string(APPEND result ${first}${rest})
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()
