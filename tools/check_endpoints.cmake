# Checks that every endpoint keeps the one shape of the kit (base/api_client.h):
#
#   cmake -DSOURCE_DIR=<checkout> -P tools/check_endpoints.cmake
#
# (also run at the end of tools/check_floors.cmake, so the CTest entry
# "floors" covers it). It fails with the offending lines when, under src/:
#
#   a) QNetworkAccessManager appears outside the application server's client,
#      the plain client and the three readers of raw bytes (pictures, clips,
#      voice packs) listed below;
#   b) a class deriving from ApiClient also derives from QObject: its head
#      names QObject or a controller, or its body holds Q_OBJECT or QML_ELEMENT;
#   c) a public member function of such a class returns anything but
#      QCoro::Task<ApiResult<...>> (helpers go outside the class);
#   d) a .cpp or .h outside src/base/ looks up a status field of the envelope
#      ("code", "success" or "message") on raw JSON: find(), contains(), at(),
#      count(), value() or [] with that key. The policy of the endpoint reads
#      them (base/model/envelope.h);
#   e) a .cpp or .h outside src/base/ decides success by a code: tests an
#      HTTP status for presence or compares it (!r.statusCode, r.statusCode
#      != 200, r.statusCode ? …), or asks the envelope for the codes of
#      success or of an ended session (hasCode(0), hasCode(2000),
#      hasCode(BaseModel::successCode), hasCode(2001|2002|2004)). Callers ask
#      outcome(), isSuccess(), answered() or hasStatus() (base/api_client.h,
#      base/http_response.h); the codes that refuse (2302, 400) stay theirs.
#
# What it cannot see: a QObject base reached through another class that has
# no Q_OBJECT; a declaration it cannot tell from its text (a macro, a return
# type split over lines before the name); reads through a helper that takes
# the key as an argument (PlainHttp::textOf(object, "message"), for the other
# servers' answers) or through JsonReader (records decode with it, and so do
# the whole-body readers of the dictionary's answers); and "data", which the
# whole-body readers and the other servers' answers read by design.

cmake_minimum_required(VERSION 3.24)

if(NOT SOURCE_DIR)
    get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()

# Each reads bytes itself and says why beside it.
set(ep_network_files
    base/http_utils.h base/http_utils.cpp base/plain_http.cpp
    widgets/network_image_cache.h widgets/network_image_cache.cpp
    speech/tts_audio_player.cpp speech/sherpa_onnx_tts_service.h speech/sherpa_onnx_tts_service.cpp)
set(ep_code_decision "!\\(?[A-Za-z_][A-Za-z0-9_.]*(\\.|->)statusCode[^A-Za-z0-9_]|statusCode[ \t]*([=!<>]=|[<>?])|hasCode\\((0|200[0124]|BaseModel::successCode)\\)")
set(ep_status_lookup "(find|contains|at|count|value)\\(\"(code|success|message)\"|\\[\"(code|success|message)\"\\]")

set(ep_violations 0)
macro(ep_report file line_text why)
    message(NOTICE "src/${file}: ${line_text}  [${why}]")
    math(EXPR ep_violations "${ep_violations} + 1")
endmacro()

# The text of a class body with every nested block, comment and list
# bracket gone, one declaration per CMake list element.
function(ep_declarations body out)
    string(REGEX REPLACE "//[^\n]*" "" body "${body}")
    string(REPLACE "[" "(" body "${body}")
    string(REPLACE "]" ")" body "${body}")
    string(REPLACE "{}" "@empty@" body "${body}") # a default argument, no block
    while(body MATCHES "{[^{}]*}")
        string(REGEX REPLACE "{[^{}]*}" ";" body "${body}")
    endwhile()
    string(REGEX REPLACE "[ \t\r\n]+" " " body "${body}")
    set(${out} "${body}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE ep_files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(file IN LISTS ep_files)
    file(READ ${SOURCE_DIR}/src/${file} text)

    # a) raw network clients
    if(text MATCHES "QNetworkAccessManager")
        list(FIND ep_network_files "${file}" allowed)
        if(allowed EQUAL -1)
            file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "QNetworkAccessManager")
            foreach(line IN LISTS lines)
                string(STRIP "${line}" line)
                ep_report("${file}" "${line}" "QNetworkAccessManager outside the clients")
            endforeach()
        endif()
    endif()

    # d) status fields read by hand, e) success decided by a code
    if(NOT file MATCHES "^base/")
        foreach(rule IN ITEMS "ep_status_lookup|envelope field read by hand" "ep_code_decision|success code read by hand")
            string(REPLACE "|" ";" rule "${rule}")
            list(GET rule 0 pattern)
            list(GET rule 1 why)
            if(text MATCHES "${${pattern}}")
                file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "${${pattern}}")
                foreach(line IN LISTS lines)
                    string(STRIP "${line}" line)
                    ep_report("${file}" "${line}" "${why}")
                endforeach()
            endif()
        endforeach()
    endif()

    # b) and c): the API classes of the file
    set(rest "${text}")
    while(rest MATCHES "(class|struct)[ \t\r\n]+([A-Za-z_0-9]+)[ \t\r\n]*(final[ \t\r\n]*)?:([^;{]*)[{](.*)")
        set(kind "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        set(bases "${CMAKE_MATCH_4}")
        set(rest "${CMAKE_MATCH_5}")
        if(NOT bases MATCHES "(^|[ \t\r\n,:])ApiClient([ \t\r\n,]|$)")
            continue()
        endif()
        ep_declarations("${rest}" body)
        string(FIND "${body}" "}" close)
        if(close GREATER -1)
            string(SUBSTRING "${body}" 0 ${close} body)
        endif()
        string(REPLACE "@empty@" "{}" body "${body}")
        string(REGEX REPLACE "[ \t\r\n]+" " " bases "${bases}")
        if(bases MATCHES "QObject|Controller" OR body MATCHES "Q_OBJECT|QML_ELEMENT")
            ep_report("${file}" "${kind} ${name} :${bases}" "API class that is a QObject")
        endif()
        set(access public)
        if(kind STREQUAL "class")
            set(access private)
        endif()
        foreach(declaration IN LISTS body)
            string(STRIP "${declaration}" declaration)
            while(declaration MATCHES "^(public|protected|private)( Q_SLOTS| Q_SIGNALS)? ?: ?(.*)")
                set(access "${CMAKE_MATCH_1}")
                set(declaration "${CMAKE_MATCH_3}")
            endwhile()
            if(NOT access STREQUAL "public" OR NOT declaration MATCHES "\\(")
                continue()
            endif()
            # Constructors, destructors, the base's names and operators are no endpoints.
            if(declaration MATCHES "^(using |friend |explicit |~|${name} ?\\(|operator|Q_)")
                continue()
            endif()
            if(NOT declaration MATCHES "^(static )?QCoro::Task<ApiResult<")
                ep_report("${file}" "${name}: ${declaration}" "API method that returns no QCoro::Task<ApiResult<...>>")
            endif()
        endforeach()
    endwhile()
endforeach()

if(ep_violations GREATER 0)
    message(FATAL_ERROR "${ep_violations} line(s) break the endpoint shape (tools/check_endpoints.cmake says which)")
endif()
list(LENGTH ep_files ep_count)
message(STATUS "Endpoint shape kept in ${ep_count} files")
