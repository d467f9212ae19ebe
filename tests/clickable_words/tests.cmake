queyan_test(tst_clickable_words
    LINKS queyan_app queyan_settings queyan_domain_learning queyan_domain_morphology queyan_feeds
    SOURCES
        widgets/widget_test.h
        widgets/root_fixture.h
        clickable_words/tst_clickable_text.cpp
        clickable_words/tst_learning_grid.cpp
        clickable_words/tst_learning_grid_page.cpp
        clickable_words/tst_declension_panel.cpp
)
