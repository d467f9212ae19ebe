# The four-choice session: its data, speech scheduling, sentence exercise and
# saving; its page, its views and the favourite button.
queyan_test(tst_traditional_learning
    LINKS queyan_app queyan_traditional_learning queyan_vocabulary queyan_settings
    SOURCES
        learning/learning_session_server.h
        traditional_learning/traditional_learning_fixture.h
        traditional_learning/tst_learning_data.cpp
        traditional_learning/tst_learning_session.cpp
        traditional_learning/tst_learning_audio.cpp
        widgets/widget_test.h
        learning_pages/learning_pages_support.h
        learning_pages/tst_learning_page_state.cpp
        learning_pages/tst_favorite_word_button.cpp
        learning_pages/tst_learning_views.cpp
        learning_pages/tst_learning_route.cpp
)
