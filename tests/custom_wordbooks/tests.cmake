# Custom word books: their records and bodies, their controller and managing
# a book's words, on the fake server the development server serves too.
queyan_test(tst_custom_wordbooks
    LINKS queyan_app queyan_vocabulary queyan_custom_wordbooks
    SOURCES
        custom_wordbooks/custom_wordbooks_fixture.h
        custom_wordbooks/tst_custom_wordbook_records.cpp
        custom_wordbooks/tst_custom_wordbook_controller.cpp
        custom_wordbooks/tst_custom_wordbook_manage.cpp
        custom_wordbooks/tst_custom_wordbook_pages.cpp
        custom_wordbooks/tst_word_search_pages.cpp
)
