# The pronunciation course: its content (rules, syllables and their
# recordings, quiz) and its controller over a fake player and speech.
queyan_test(tst_pronunciation
    LINKS queyan_pronunciation
    SOURCES
        pronunciation/pronunciation_fakes.h
        pronunciation/tst_pronunciation.cpp
        pronunciation/tst_pronunciation_controller.cpp
)

# The course's pages on the real window.
queyan_test(tst_pronunciation_pages
    LINKS queyan_app queyan_pronunciation
    SOURCES
        pronunciation/pronunciation_fakes.h
        pronunciation/tst_pronunciation_pages.cpp
)
