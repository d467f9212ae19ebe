# The read-aloud reader's segments and controller, and the speech settings panel.
queyan_test(tst_tts_text_reader
    LINKS queyan_tts_text_reader
    SOURCES
        tts_text_reader/speech_stack.h
        tts_text_reader/tst_tts_text_segments.cpp
        tts_text_reader/tst_tts_text_reader.cpp
        tts_text_reader/tst_tts_settings_panel.cpp
)
