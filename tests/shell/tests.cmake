queyan_test(tst_shell
    LINKS queyan_program
    SOURCES
        shell/tst_splash.cpp
        shell/tst_brand_name.cpp
        shell/tst_home_shell.cpp
        shell/tst_feeds.cpp
        shell/tst_announcements.cpp
        shell/tst_marketing_poster.cpp
        shell/tst_terms.cpp
        shell/tst_small_utils.cpp
        shell/tst_announcement_pages.cpp
    CLASS TestSplash COST 43
)
