# The listening training: its judging, questions, controller, the letter-choice
# input, and its two pages on the real window.
queyan_test(tst_listening_training
    LINKS queyan_app queyan_listening_training
    SOURCES
        listening_training/listening_fixture.h
        listening_training/tst_listening_scoring.cpp
        listening_training/tst_listening_controller.cpp
        listening_training/tst_letter_selection.cpp
        widgets/widget_test.h
        learning_pages/learning_pages_support.h
        listening_training/tst_listening_pages.cpp
)
