# The walkman: settings, batches, the queue, the local loop and the controller;
# the media session on a private bus.
queyan_test(tst_walkman
    LINKS queyan_walkman
    SOURCES
        alphabet/alphabet_fakes.h
        media_session/fake_queue_speech.h
        media_session/media_session_fixture.h
        media_session/media_session_fixture.cpp
        walkman/walkman_fixture.h
        walkman/tst_walkman_loading.cpp
        walkman/tst_walkman_engine.cpp
        walkman/tst_walkman_controller.cpp
        walkman/tst_walkman_session.cpp
        walkman/tst_walkman_views.cpp
    CLASS TestWalkmanSession BUS
)

# The walkman page, its settings dialog and its word picker on the real window.
queyan_test(tst_walkman_pages
    LINKS queyan_app queyan_walkman
    SOURCES
        alphabet/alphabet_fakes.h
        media_session/fake_queue_speech.h
        walkman/walkman_fixture.h
        learning_pages/learning_pages_support.h
        walkman/tst_walkman_pages.cpp
)
queyan_gl_test(tst_walkman_pages TestWalkmanPage colourEmoji)
