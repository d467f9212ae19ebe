# The Me tab: the profile, its controller over a scripted loader and over a
# fake server; the badge as the fake desktop's launcher hears it; its rules,
# widgets and the page on the home shell.
queyan_test(tst_me_tab BUS
    LINKS queyan_app queyan_mine queyan_home queyan_feeds queyan_shell queyan_domain_statistics
    SOURCES
        desktop/fake_desktop.h
        desktop/fake_desktop.cpp
        desktop/desktop_fixture.h
        desktop/desktop_fixture.cpp
        me_tab/me_tab_fixture.h
        me_tab/tst_me_statistics_card.cpp
        me_tab/tst_mine_controller.cpp
        me_tab/tst_mine_page.cpp
        me_tab/tst_mine_widgets.cpp
        me_tab/tst_user_profile.cpp
    ENVIRONMENT TZ=Europe/Berlin
)
