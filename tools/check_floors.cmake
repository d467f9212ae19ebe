# Checks that the code of src/ keeps its floors:
#
#   cmake -DSOURCE_DIR=<checkout> -P tools/check_floors.cmake
#
# - No C++ include, QML import or QML look-up (Registry.find("T"), by the
#   folder that declares T) reaches a floor above its own.
# - No feature reaches another feature.
# - A domain reaches another domain, and a feature a domain, only when its
#   CMakeLists.txt names that domain's library in LINKS.
# - App-wide and route registrations (Registry put, putOrFind, lazyPut) stand
#   only in descriptors (*_floor.cpp, *_domain.cpp, *_feature.cpp), in the kit
#   (framework/) and in app/; everything else registers through bindings or
#   AppWide<T>::ensure().
# - AppWide<T>::ensure() stands only in its users below, each with its reason.
# - No Q_PROPERTY or Q_INVOKABLE line hands QML a QVariantList or QVariantMap
#   (lists go as GadgetListModel or QList<Gadget>, records as gadgets) but
#   those below, each with its reason. A declaration split over lines is
#   seen by its first line only.
# - The endpoint shape (tools/check_endpoints.cmake, run at the end).
#
# The floors, bottom up (the order of src/CMakeLists.txt):

cmake_minimum_required(VERSION 3.24)
set(floors framework platform logging base speech design widgets domain shell webview modules app)
set(qml_modules Framework Platform - Base Speech Design Widgets Domain Shell WebView)

if(NOT SOURCE_DIR)
    get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()

# file | why it may call ensure(): its first user may come before start-up or its slot
set(ensure_users
    "design/theme_service.cpp|the QML singleton's create(), also in a bare engine"
    "design/font_size_service.cpp|the QML singleton's create(), also in a bare engine"
    "domain/settings/study_settings.cpp|the StudySettings singleton hands QML the controller, also in a bare engine"
    "modules/splash/splash_controller.cpp|the splash starts the poster service, which no slot registers"
    "modules/home/home_startup.cpp|the holiday greeting may come before the service's non-critical slot"
    "speech/app_audio_service.cpp|no slot registers the media session: its first user (the walkman's start) does")
# file | why it hands QML a variant map or list
set(variant_users
    "framework/route_instance.h|route parameters: names and values as the route's name and query give them"
    "framework/navigator_qml.h|the properties of the page, dialog or sheet QML creates"
    "widgets/app_bar_factory.h|the app bar's options, set as properties of the bar QML creates"
    "speech/media_session.h|the track's metadata as the media session's D-Bus interface types it (a{sv})"
    "design/app_theme.h|the theme's tints by name, for QML to look up by a name it holds"
    "design/theme_service.h|takes colours as QML gives them: colour values or names, bad ones skipped"
    "widgets/share_utils.h|takes files as QML gives them: paths or file addresses"
    "modules/dev/dev_controller.h|the developer page's speech figures, keys present as the service is ready")
foreach(entry IN LISTS ensure_users)
    string(REGEX REPLACE "\\|.*" "" file "${entry}")
    set(ensure_allowed_${file} TRUE)
endforeach()
foreach(entry IN LISTS variant_users)
    string(REGEX REPLACE "\\|.*" "" file "${entry}")
    set(variant_allowed_${file} TRUE)
endforeach()

# snake_case → PascalCase, as the QML modules name folders: book_resources → BookResources.
function(pascal_case text out)
    string(REPLACE "_" ";" parts "${text}")
    set(result "")
    foreach(part IN LISTS parts)
        string(SUBSTRING ${part} 0 1 first)
        string(TOUPPER ${first} first)
        string(SUBSTRING ${part} 1 -1 rest)
        string(APPEND result ${first}${rest})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# The floor of a path below src/ and its unit: the feature's folder under
# modules/, the area under domain/, else "".
function(floor_of relative out_rank out_unit)
    string(REGEX MATCH "^[a-z_]+" top "${relative}")
    list(FIND floors "${top}" rank)
    set(unit "")
    if(top STREQUAL "modules" OR top STREQUAL "domain")
        string(REGEX REPLACE "^[a-z]+/([a-z_]+).*" "\\1" unit "${relative}")
    endif()
    set(${out_rank} ${rank} PARENT_SCOPE)
    set(${out_unit} "${unit}" PARENT_SCOPE)
endfunction()

# Every feature's and domain's folder by the name its QML module gives it.
file(GLOB feature_dirs LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src/modules ${SOURCE_DIR}/src/modules/*)
file(GLOB domain_dirs LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src/domain ${SOURCE_DIR}/src/domain/*)
foreach(folder IN LISTS feature_dirs domain_dirs)
    if(IS_DIRECTORY ${SOURCE_DIR}/src/modules/${folder} OR IS_DIRECTORY ${SOURCE_DIR}/src/domain/${folder})
        pascal_case(${folder} pascal)
        set(folder_of_${pascal} ${folder})
    endif()
endforeach()

# The floor and unit of a QML module name after "Queyan." ("" is the application's own).
function(floor_of_module name out_rank out_unit)
    set(unit "")
    if(name STREQUAL "")
        list(FIND floors app rank)
    elseif(name MATCHES "^Domain\\.([A-Za-z]+)$")
        list(FIND floors domain rank)
        set(unit "${folder_of_${CMAKE_MATCH_1}}")
    else()
        list(FIND qml_modules "${name}" rank)
        if(rank EQUAL -1)
            list(FIND floors modules rank)
            set(unit "${folder_of_${name}}")
        endif()
    endif()
    set(${out_rank} ${rank} PARENT_SCOPE)
    set(${out_unit} "${unit}" PARENT_SCOPE)
endfunction()

# The domains a feature or domain may reach: queyan_domain_<area> in its LINKS.
function(allowed_domains folder out)
    set(result "")
    if(EXISTS ${SOURCE_DIR}/src/${folder}/CMakeLists.txt)
        file(READ ${SOURCE_DIR}/src/${folder}/CMakeLists.txt text)
        string(REGEX MATCHALL "queyan_domain_[a-z_]+" links "${text}")
        foreach(link IN LISTS links)
            string(REPLACE "queyan_domain_" "" area ${link})
            list(APPEND result ${area})
        endforeach()
    endif()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src
    ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.qml)

# Where each class that QML may look up is declared: a header's folder.
foreach(file IN LISTS files)
    if(file MATCHES "\\.h$")
        file(STRINGS ${SOURCE_DIR}/src/${file} declarations REGEX "^class [A-Za-z0-9_]+ [:{]|^class [A-Za-z0-9_]+$")
        foreach(line IN LISTS declarations)
            string(REGEX REPLACE "^class ([A-Za-z0-9_]+).*" "\\1" class "${line}")
            set(declared_in_${class} ${file})
        endforeach()
    endif()
endforeach()

set(violations 0)
function(report file line why)
    message(NOTICE "src/${file}: ${line}  (${why})")
    math(EXPR count "${violations} + 1")
    set(violations ${count} PARENT_SCOPE)
endfunction()

foreach(file IN LISTS files)
    floor_of("${file}" rank unit)
    if(rank EQUAL -1)
        continue()
    endif()
    string(REGEX MATCH "^[a-z_]+" top "${file}")
    set(allowed "")
    if(unit)
        allowed_domains(${top}/${unit} allowed)
    endif()
    file(STRINGS ${SOURCE_DIR}/src/${file} lines
        REGEX "^(#include \"[a-z_]+/|import Queyan)|Registry\\.find\\(\"|(Registry::instance\\(\\)|registry)(\\.|->)(put|putOrFind|lazyPut)<|(^|[^A-Za-z0-9_])ensure\\(\\)|(Q_PROPERTY|Q_INVOKABLE).*QVariant(List|Map)")
    foreach(line IN LISTS lines)
        set(target -1)
        set(target_unit "")
        set(what "")
        if(line MATCHES "^#include \"([a-z_]+/[^\"]*)\"")
            floor_of("${CMAKE_MATCH_1}" target target_unit)
            set(what include)
        elseif(line MATCHES "^import Queyan\\.?([A-Za-z.]*)")
            floor_of_module("${CMAKE_MATCH_1}" target target_unit)
            set(what import)
        elseif(line MATCHES "^[ \t]*//")
            continue()
        elseif(line MATCHES "(Q_PROPERTY|Q_INVOKABLE).*QVariant(List|Map)")
            if(NOT variant_allowed_${file})
                report("${file}" "${line}" "hands QML a variant list or map; a model or QList<Gadget> would type it")
            endif()
            continue()
        elseif(line MATCHES "(^|[^A-Za-z0-9_])ensure\\(\\)")
            if(NOT ensure_allowed_${file} AND NOT file STREQUAL "framework/registry.h")
                report("${file}" "${line}" "ensure() outside its documented users")
            endif()
            continue()
        elseif(line MATCHES "Registry\\.find\\(\"([A-Za-z0-9_]+)\"")
            set(class ${CMAKE_MATCH_1})
            if(NOT file MATCHES "\\.qml$")
                continue()
            endif()
            if(NOT DEFINED declared_in_${class})
                report("${file}" "${line}" "looks up ${class}, which no header of src/ declares")
                continue()
            endif()
            floor_of("${declared_in_${class}}" target target_unit)
            set(what "look-up of ${class}")
        else()
            # A registration.
            if(NOT top STREQUAL "framework" AND NOT top STREQUAL "app"
               AND NOT file MATCHES "_(floor|domain|feature)\\.cpp$")
                report("${file}" "${line}" "registers outside a descriptor or binding")
            endif()
            continue()
        endif()
        if(target EQUAL -1)
            continue()
        endif()
        set(target_top "")
        if(target_unit)
            list(GET floors ${target} target_top)
        endif()
        if(target GREATER rank)
            report("${file}" "${line}" "${what} reaches a floor above its own")
        elseif(top STREQUAL "modules" AND target_top STREQUAL "modules" AND NOT target_unit STREQUAL unit)
            report("${file}" "${line}" "${what} reaches another feature")
        elseif(unit AND target_top STREQUAL "domain" AND NOT (top STREQUAL "domain" AND target_unit STREQUAL unit))
            list(FIND allowed "${target_unit}" found)
            if(found EQUAL -1)
                report("${file}" "${line}" "${what} reaches the domain ${target_unit}, which ${top}/${unit}/CMakeLists.txt does not link")
            endif()
        endif()
    endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/check_theme_colours.cmake)

list(LENGTH files count)
if(violations GREATER 0)
    message(FATAL_ERROR "${violations} line(s) break the floors (of ${count} files)")
endif()
message(STATUS "Floors kept in ${count} files")

# The endpoint shape is checked with the floors.
include(${CMAKE_CURRENT_LIST_DIR}/check_endpoints.cmake)
