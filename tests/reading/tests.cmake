# Graded reading: the article records and service over the fake article
# server, a steered resolver and the test's clock; the list controller, the
# covers and the reading tab.
queyan_test(tst_reading
    LINKS queyan_reading
    SOURCES
        widgets/widget_test.h
        reading/reading_fixture.h
        reading/tst_article_records.cpp
        reading/tst_article_service.cpp
        reading/tst_reading_controller.cpp
        reading/tst_article_cover.cpp
        reading/tst_reading_page.cpp
        reading/tst_reading_detail.cpp
        reading/tst_reading_detail_page.cpp
)
queyan_gl_test(tst_reading TestReadingDetailPage colourEmoji)
