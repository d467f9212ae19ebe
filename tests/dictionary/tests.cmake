# The dictionary's records, search service and input filter; its controller,
# its managers, the copied text and its pages.
queyan_test(tst_dictionary
    LINKS queyan_program
    SOURCES
        dictionary/tst_dictionary_records.cpp
        dictionary/tst_dictionary_service.cpp
        dictionary/tst_dictionary_input.cpp
        dictionary_page/dictionary_page_fixture.h
        dictionary_page/tst_dictionary_lookup.cpp
        dictionary_page/tst_dictionary_copy.cpp
        dictionary_page/tst_dictionary_views.cpp
        dictionary_page/tst_dictionary_page.cpp
        dictionary_page/tst_dictionary_morphology.cpp
        dictionary_page/tst_dictionary_preload.cpp
        dictionary_page/tst_word_query_sheet.cpp
)
