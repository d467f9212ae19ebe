# One static library per floor and per feature, each with its own QML module.
#
#   queyan_library(<name> URI <Queyan.X> [NO_QML]
#       SOURCES <c++ files> QML_FILES <qml files> SINGLETONS <qml singletons>
#       LINKS <libraries below it>)
#
# makes the target queyan_<name> and, unless NO_QML, the QML module <uri>. The generated type registrations
# include headers by file name, so each header's folder is an include
# directory of its own library.

# Each library compiles as a few unity files (its sources, its compiled QML
# and its type registrations together): the Qt and QCoro headers, parsed and
# instrumented once per unity file instead of once per source, were most of
# the build. A file-local name (anonymous namespace, static) must therefore
# be unique within its library. Two files of 16 cost a fifth more than one of
# 32: each instantiates and emits the same templates (JSON, coroutines, Qt
# containers) again.
set(QUEYAN_UNITY_BATCH_SIZE 32)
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
    queyan_unity_moc(${target})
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
    # (the link option below), which saves two compiled files and a moc run
    # per module. Nothing that qt_add_qml_module adds around the library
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
    # Nothing calls a module's type registration, so in a static library its
    # object would join no program; every program that links the library keeps
    # it (the program's and the tests' QML imports find the module that way).
    string(LENGTH "qml_register_types_${registration}" length)
    target_link_options(${target} INTERFACE "LINKER:--undefined=_Z${length}qml_register_types_${registration}v")
    # Bindings run as byte code in every build, so the program runs what the
    # tests ran. The C++ translation of this Qt's compiler gets some types
    # wrong (a method returning a list is taken for one of its elements, and
    # the binding reads undefined), and only a release build would see it;
    # in the sanitized build it was also a fifth of each library's compile time.
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    if(TARGET ${target}_qmlcache)
        queyan_qmlcache_pch()
        target_precompile_headers(${target}_qmlcache REUSE_FROM queyan_qmlcache_pch)
    endif()
endfunction()

# Each QML module's cache loader is a file of its own (its units register
# themselves as the program starts, so it is linked as an object), and
# parsing Qt's private QML header was nearly all of its time: the loaders
# share one precompiled header, made with their own flags.
function(queyan_qmlcache_pch)
    if(TARGET queyan_qmlcache_pch)
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/queyan_qmlcache_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The cache loaders' precompiled header is made here.\n")
    add_library(queyan_qmlcache_pch OBJECT ${source})
    set_target_properties(queyan_qmlcache_pch PROPERTIES AUTOMOC OFF)
    target_link_libraries(queyan_qmlcache_pch PRIVATE Qt6::Qml Qt6::Core)
    target_precompile_headers(queyan_qmlcache_pch PRIVATE
        <QtQml/qqmlprivate.h> <QtCore/qdir.h> <QtCore/qurl.h> <QtCore/qhash.h> <QtCore/qstring.h>)
endfunction()

# AUTOMOC compiles the moc output of a target's headers as a file of its own,
# which parsed the Qt headers and the target's own once more; unity builds
# leave it out. A small source that includes it joins the unity files instead.
function(queyan_unity_moc target)
    set(moc_output ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
    set(moc_unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_mocs.cpp)
    file(CONFIGURE OUTPUT ${moc_unit} CONTENT "#include \"${moc_output}\"\n")
    set_source_files_properties(${moc_output} PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties(${moc_unit} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${moc_unit})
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

# moc reads every header a file reaches, to learn the QObject classes and the
# Qt macros it names. AUTOMOC hands it the compiler's own include folders too:
# the standard library and the JSON library, which hold neither, were most of
# that reading, about a second per header. moc runs through a script that
# leaves those folders out; what it writes is byte for byte the same.
function(queyan_use_lean_moc)
    get_target_property(moc Qt6::moc IMPORTED_LOCATION)
    set(dropped "")
    foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        if(dropped STREQUAL "")
            set(dropped "-I${dir}")
        else()
            string(APPEND dropped "|-I${dir}")
        endif()
    endforeach()
    set(QUEYAN_MOC ${moc})
    set(QUEYAN_MOC_DROPPED ${dropped})
    set(script ${CMAKE_BINARY_DIR}/moc.sh)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/moc.sh.in ${script} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    queyan_collect_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${script})
        endif()
    endforeach()
endfunction()

# Every target made in <dir> and below.
function(queyan_collect_targets dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        queyan_collect_targets(${subdir} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every queyan_ library that <libraries> link, themselves included.
function(queyan_link_closure out)
    set(pending ${ARGN})
    set(closure)
    while(pending)
        list(POP_FRONT pending library)
        if(NOT library MATCHES "^queyan_" OR NOT TARGET ${library} OR library IN_LIST closure)
            continue()
        endif()
        list(APPEND closure ${library})
        get_target_property(links ${library} INTERFACE_LINK_LIBRARIES)
        if(links)
            list(APPEND pending ${links})
        endif()
    endwhile()
    set(${out} ${closure} PARENT_SCOPE)
endfunction()

# queyan_feature_list(<target> <libraries>...): adds to <target> the list of
# descriptors (AppFeatures::all(), src/app/app_features_list.cpp.in) of the
# floors, domains and features that <libraries> reach, in the program's order.
# queyan_startup_layout(<program>): in the optimised builds the functions that
# start-up runs until the home stands come first, side by side: the kernel
# maps a program's pages in blocks around each first touch, so start-up code
# spread across the file made nearly all of it resident. The list is made by
# tools/startup-order.sh; a name it holds that the code no longer has only
# costs memory, so lld's warnings about those stay off.
function(queyan_startup_layout target)
    set(order ${PROJECT_SOURCE_DIR}/src/app/startup-order.txt)
    if(QUEYAN_HAVE_LLD AND NOT QUEYAN_SANITIZE AND EXISTS ${order})
        target_link_options(${target} PRIVATE
            $<$<CONFIG:Release,RelWithDebInfo>:LINKER:--symbol-ordering-file=${order}>
            $<$<CONFIG:Release,RelWithDebInfo>:LINKER:--no-warn-symbol-ordering>)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order})
    endif()
endfunction()

function(queyan_feature_list target)
    queyan_link_closure(closure ${ARGN})
    get_property(descriptors GLOBAL PROPERTY QUEYAN_DESCRIPTORS)
    get_property(described GLOBAL PROPERTY QUEYAN_DESCRIBED_LIBRARIES)
    set(QUEYAN_FEATURE_INCLUDES "")
    set(QUEYAN_FEATURE_CALLS "")
    foreach(entry library IN ZIP_LISTS descriptors described)
        if(NOT library IN_LIST closure)
            continue()
        endif()
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 header)
        list(GET parts 1 function)
        string(APPEND QUEYAN_FEATURE_INCLUDES "#include \"${header}\"\n")
        string(APPEND QUEYAN_FEATURE_CALLS "        ${function}(),\n")
    endforeach()
    set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}_features.cpp)
    configure_file(${PROJECT_SOURCE_DIR}/src/app/app_features_list.cpp.in ${list} @ONLY)
    target_sources(${target} PRIVATE ${list})
endfunction()

# queyan_content(<target>): the JSON files of the folder's content/, compiled
# into <target> at :/content/<folder below src>/<file> and listed for the
# content tests (the global property QUEYAN_CONTENT_FILES). A new file in
# content/ joins by being there; cmake picks it up on the next build.
function(queyan_content target)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/content
         ${CMAKE_CURRENT_SOURCE_DIR}/content/*.json)
    list(TRANSFORM files PREPEND content/ OUTPUT_VARIABLE sources)
    qt_add_resources(${target} ${target}_content PREFIX /content/${folder} BASE content FILES ${sources})
    foreach(file IN LISTS files)
        set_property(GLOBAL APPEND PROPERTY QUEYAN_CONTENT_FILES ${folder}/${file})
    endforeach()
endfunction()
