# The recordings the program ships (the letters, the syllables), spoken by
# espeak-ng at build time from a recipe under assets/recordings/: one line
# per clip, "<path below assets/>|<voice>|<phonemes>". Each clip is a build
# step of its own, so the steps run side by side and a changed line remakes
# its clip alone (the step's command holds the line). The clips go into the
# library's resources at ":/assets/<path>", and CTest's `recorded_clips`
# checks every one of them (tests/CMakeLists.txt). Beside them goes the mark
# ":/assets/recordings/<recipe name>.synthesised": the pages read it, so they
# call the clips a person's recordings ("真人") only when real ones ship
# instead (AssetUrls::recordedByPerson).
find_program(QUEYAN_ESPEAK_NG espeak-ng REQUIRED)
find_program(QUEYAN_LAME lame REQUIRED)
find_program(QUEYAN_FFMPEG ffmpeg REQUIRED)
set_property(GLOBAL PROPERTY QUEYAN_RECORDED_CLIPS "")

function(queyan_recorded_clips target recipe)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe})
    file(STRINGS ${recipe} lines ENCODING UTF-8 REGEX "^[^#]")
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/recorded_clips)
    set(script ${PROJECT_SOURCE_DIR}/cmake/make_clip.sh)
    set(clips)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^([^|]+)\\|([^|]+)\\|(.+)$")
            message(FATAL_ERROR "${recipe}: a line is not <path>|<voice>|<phonemes>: ${line}")
        endif()
        set(path ${CMAKE_MATCH_1})
        set(voice ${CMAKE_MATCH_2})
        set(phonemes "${CMAKE_MATCH_3}")
        add_custom_command(OUTPUT ${dir}/${path}
            COMMAND ${script} ${QUEYAN_ESPEAK_NG} ${QUEYAN_FFMPEG} ${QUEYAN_LAME} ${voice} "${phonemes}" ${dir}/${path}
            DEPENDS ${script}
            COMMENT "Speaking the recording ${path}"
            VERBATIM)
        list(APPEND clips ${dir}/${path})
    endforeach()
    get_filename_component(set ${recipe} NAME_WE)
    set(mark ${dir}/recordings/${set}.synthesised)
    file(GENERATE OUTPUT ${mark} CONTENT "espeak-ng\n")
    qt_add_resources(${target} ${target}_recordings
        PREFIX "/assets"
        BASE ${dir}
        FILES ${clips} ${mark}
    )
    set_property(GLOBAL APPEND PROPERTY QUEYAN_RECORDED_CLIPS ${clips})
endfunction()
