# The book resource library: records, query, paging and chips over the fake
# book server; safe names, downloads over a local server on the test's clock,
# and what may be opened (a fake launcher).
queyan_test(tst_book_resources
    LINKS queyan_app queyan_book_resources
    SOURCES
        widgets/widget_test.h
        book_resources/tst_book_downloads.cpp
        book_resources/tst_book_pages.cpp
        book_resources/tst_book_cards.cpp
        book_resources/tst_book_library.cpp
        book_resources/tst_book_report.cpp
)
