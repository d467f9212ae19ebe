# The flashcard session: its deck and record, its speech, the hands-free loop
# over the app-wide playlist (on a private bus for the screen's keep-awake).
queyan_test(tst_flashcard_learning
    LINKS queyan_flashcard_learning
    SOURCES
        learning/learning_session_server.h
        flashcard_learning/flashcard_fixture.h
        flashcard_learning/tst_flashcard_deck.cpp
        flashcard_learning/tst_flashcard_session.cpp
        flashcard_learning/tst_flashcard_audio.cpp
        flashcard_learning/tst_flashcard_loop.cpp
        flashcard_learning/tst_flashcard_page_rules.cpp
        media_session/fake_queue_speech.h
    CLASS TestFlashcardLoop BUS
)

# The flashcard page on the real window over the fake server.
queyan_test(tst_flashcard_page
    LINKS queyan_app queyan_flashcard_learning
    SOURCES
        learning/learning_session_server.h
        learning_pages/learning_pages_support.h
        flashcard_learning/tst_flashcard_page.cpp
)
queyan_gl_test(tst_flashcard_page TestFlashcardPage colourEmoji)
