# The progressive mode: its groups and stages, batch and record, questions,
# spelling judge and matching game, and whole sessions through its controller.
queyan_test(tst_progressive_learning
    LINKS queyan_app queyan_progressive_learning queyan_traditional_learning
    SOURCES
        progressive_learning/progressive_fixture.h
        progressive_learning/tst_progressive_session.cpp
        progressive_learning/tst_progressive_questions.cpp
        progressive_learning/tst_progressive_helpers.cpp
        progressive_learning/tst_progressive_play.cpp
        progressive_learning/tst_progressive_controller.cpp
        progressive_learning/tst_progressive_moves.cpp
        progressive_learning/tst_progressive_exercises.cpp
        learning_pages/learning_pages_support.h
        progressive_learning/tst_progressive_page_rules.cpp
        progressive_learning/tst_progressive_page.cpp
    CLASS TestProgressivePage COST 39
)
