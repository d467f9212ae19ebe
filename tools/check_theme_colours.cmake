# Included by check_floors.cmake: a colour that differs between the light and
# the dark theme is a tone (DesignTokens.tones, AppTheme), never a choice on a
# dark flag between literal colours in QML, so that one change of a tone
# reaches every page that shows it; a colour that is the same in both is named
# once in FixedColors. The framework sits below the design floor and keeps its
# own.
#
# A literal colour is a hex or named colour in quotes, or Qt.rgba/Qt.hsla of
# numbers; withOpacity, Qt.lighter and Qt.darker of one are literal too. Any
# of these is refused when a dark flag chooses it (on either side of the
# choice: a tone beside a literal is still a pair), chooses its opacity or
# factor, or chooses it inside one of those functions.
set(theme_names
    transparent white black grey gray silver red green blue yellow orange purple pink brown cyan magenta
    gold navy teal lime maroon olive violet indigo aqua fuchsia beige ivory khaki coral salmon tomato
    crimson orchid plum tan wheat linen snow azure lavender chocolate turquoise whitesmoke gainsboro
    lightgrey lightgray darkgrey darkgray dimgrey dimgray)
list(JOIN theme_names "|" theme_name_alternatives)
set(theme_ws "[ \t\r\n]*")
set(theme_number "[0-9.]+")
set(theme_literal "(\"#[0-9A-Fa-f]+\"|\"(${theme_name_alternatives})\"|Qt\\.[rh][gs][bl]a\\([ \t0-9.,]+\\))")
set(theme_wrap "(DesignTokens\\.withOpacity|Qt\\.lighter|Qt\\.darker)\\(${theme_ws}")
set(theme_term "(${theme_literal}|${theme_wrap}${theme_literal}(${theme_ws},${theme_ws}${theme_number})?${theme_ws}\\))")
set(theme_flag "[A-Za-z_.]*[dD]ark[A-Za-z]*${theme_ws}\\?${theme_ws}")
# The other side of a choice: anything up to its end that holds no further choice.
set(theme_other "[^?:;{}]+")
# A choice with a literal on its second side first, and each match is cut
# out before the next form looks, so that a choice is reported once.
set(theme_forms
    "${theme_flag}${theme_other}:${theme_ws}${theme_term}"
    "${theme_flag}${theme_term}${theme_ws}:"
    "${theme_wrap}${theme_literal}${theme_ws},${theme_ws}${theme_flag}${theme_number}${theme_ws}:${theme_ws}${theme_number}"
    "Qt\\.rgba\\(${theme_ws}${theme_number}${theme_ws},${theme_ws}${theme_number}${theme_ws},${theme_ws}${theme_number}${theme_ws},${theme_ws}${theme_flag}${theme_number}${theme_ws}:"
    "${theme_wrap}${theme_flag}${theme_literal}${theme_ws}:")
foreach(file IN LISTS files)
    if(NOT file MATCHES "\\.qml$" OR file MATCHES "^framework/")
        continue()
    endif()
    file(READ ${SOURCE_DIR}/src/${file} text)
    foreach(form IN LISTS theme_forms)
        string(REGEX MATCHALL "${form}" pairs "${text}")
        foreach(pair IN LISTS pairs)
            string(REPLACE "${pair}" " " text "${text}")
            string(REGEX REPLACE "[ \t\r\n]+" " " pair "${pair}")
            report("${file}" "${pair}" "theme colour written as a light/dark pair of literals: use a tone of DesignTokens.tones")
        endforeach()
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
