# The word-book tab: its API, controller, card texts, page and guide; the
# word-book store, a book's word list and quick review.
queyan_test(tst_vocabulary
    LINKS queyan_program
    SOURCES
        vocabulary_home/vocabulary_home_fixture.h
        vocabulary_home/tst_vocabulary_api.cpp
        vocabulary_home/tst_vocabulary_controller.cpp
        vocabulary_home/tst_vocabulary_card.cpp
        vocabulary_home/tst_vocabulary_page.cpp
        vocabulary_store/vocabulary_store_fixture.h
        vocabulary_store/tst_vocabulary_store.cpp
        vocabulary_store/tst_wordbook_words.cpp
)
