# The media session and the background playlist over fake speech; the
# desktop's player applet and screen saver on a private session bus, and the
# same player on a desktop without one.
queyan_test(tst_media_session
    LINKS queyan_shell
    SOURCES
        desktop/fake_desktop.h
        desktop/fake_desktop.cpp
        media_session/fake_queue_speech.h
        media_session/media_session_fixture.h
        media_session/media_session_fixture.cpp
        media_session/tst_media_session.cpp
        media_session/tst_background_playlist.cpp
        media_session/tst_media_session_no_bus.cpp
    CLASS TestMediaSession BUS
    CLASS TestBackgroundPlaylist BUS
    CLASS TestMediaSessionWithoutBus ENVIRONMENT DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/queyan-bus
)
