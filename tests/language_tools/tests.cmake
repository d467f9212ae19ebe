# The declension query, the text check and the dialect map: their services,
# controllers and pages, the map's regions and what its view may load.
queyan_test(tst_language_tools
    LINKS queyan_declension queyan_text_check queyan_dialect_map
    SOURCES
        language_tools/language_tools_fixture.h
        language_tools/tst_declension_service.cpp
        language_tools/tst_declension_query.cpp
        language_tools/tst_text_check.cpp
        language_tools/tst_dialect_map.cpp
)
