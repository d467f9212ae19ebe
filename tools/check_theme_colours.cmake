# Included by check_floors.cmake: a colour that differs between the light and
# the dark theme is a tone (DesignTokens.tones, AppTheme), never a pair of
# literals on a dark flag in QML, so that one change of a tone reaches every
# page that shows it; a colour that is the same in both is named once in
# FixedColors. The framework sits below the design floor and keeps its own.
set(theme_literal "\"(#[0-9A-Fa-f]+|[a-z]+)\"")
set(theme_term "(${theme_literal}|DesignTokens\\.withOpacity\\(${theme_literal},[ \t]*[0-9.]+\\))")
set(theme_pair "[A-Za-z_.]*[dD]ark[A-Za-z]*[ \t\r\n]*\\?[ \t\r\n]*${theme_term}[ \t\r\n]*:[ \t\r\n]*${theme_term}")
foreach(file IN LISTS files)
    if(NOT file MATCHES "\\.qml$")
        continue()
    endif()
    file(READ ${SOURCE_DIR}/src/${file} text)
    string(REGEX MATCHALL "${theme_pair}" pairs "${text}")
    foreach(pair IN LISTS pairs)
        if(pair MATCHES "#")
            string(REGEX REPLACE "[ \t\r\n]+" " " pair "${pair}")
            report("${file}" "${pair}" "theme colour written as a light/dark pair: use a tone of DesignTokens.tones")
        endif()
    endforeach()
endforeach()

foreach(file IN LISTS files)
    if(NOT file MATCHES "\\.qml$" OR file MATCHES "^framework/" OR file STREQUAL "design/FixedColors.qml")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "\"#[0-9A-Fa-f]+\"")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        report("${file}" "${line}" "colour written as a literal: name it once in FixedColors, or use a tone")
    endforeach()
endforeach()
