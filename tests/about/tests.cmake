# The About page, the general settings page and the developer pages.
queyan_test(tst_about
    LINKS queyan_app queyan_about queyan_help queyan_settings queyan_dev
    SOURCES
        about/about_fixture.h
        about/tst_about.cpp
        about/tst_dev.cpp
        about/tst_settings_page.cpp
        about/tst_tts_test_page.cpp
)
