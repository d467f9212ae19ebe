# The morphology server's records and client, the pronoun table, the
# translator and the word field's filter, the morphology panel and its
# tables, the morphology page and its controller.
queyan_test(tst_morphology
    LINKS queyan_morphology
    SOURCES
        widgets/widget_test.h
        morphology/tst_morphology_controller.cpp
        morphology/tst_morphology_page.cpp
        morphology/tst_morphology_panel.cpp
        morphology/tst_morphology_records.cpp
        morphology/tst_morphology_service.cpp
        morphology/tst_morphology_tables.cpp
        morphology/tst_morphology_translator.cpp
        morphology/tst_pronoun_declensions.cpp
        morphology/tst_ipa_converter.cpp
)
