# Short spoken clips for the fake speech servers of the tests and the
# development server, made by espeak-ng at build time: MP3 (lame) for the
# cloud voices and a WAV for the real-person voice.
find_program(QUEYAN_ESPEAK_NG espeak-ng REQUIRED)
find_program(QUEYAN_LAME lame REQUIRED)

set(QUEYAN_SPEECH_CLIPS_DIR ${CMAKE_BINARY_DIR}/speech_clips)

set(clips)
foreach(entry "word|ru|привет" "sentence|ru|Я люблю читать книги." "voice|cmn|你好，欢迎学习。")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 voice)
    list(GET parts 2 text)
    set(wav ${QUEYAN_SPEECH_CLIPS_DIR}/${name}.wav)
    set(mp3 ${QUEYAN_SPEECH_CLIPS_DIR}/${name}.mp3)
    add_custom_command(OUTPUT ${wav} ${mp3}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QUEYAN_SPEECH_CLIPS_DIR}
        COMMAND ${QUEYAN_ESPEAK_NG} -v ${voice} -w ${wav} ${text}
        COMMAND ${QUEYAN_LAME} --quiet -b 32 ${wav} ${mp3}
        COMMENT "Speaking the ${name} clip of the fake speech servers"
        VERBATIM)
    list(APPEND clips ${wav} ${mp3})
endforeach()
add_custom_target(queyan_speech_clips DEPENDS ${clips})
