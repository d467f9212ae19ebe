# The grammar content: its records, the topic lists against their catalogue,
# the question banks against their shapes and the checks every grammar text passes.
queyan_test(tst_grammar
    LINKS queyan_grammar
    SOURCES
        grammar/grammar_bank_checks.h
        grammar/grammar_bank_checks.cpp
        grammar/grammar_checks.h
        grammar/grammar_checks.cpp
        grammar/tst_grammar_banks.cpp
        grammar/tst_grammar_content.cpp
        grammar/tst_grammar_more_banks.cpp
        grammar/tst_grammar_controller.cpp
        grammar/tst_grammar_sets.cpp
        grammar/tst_grammar_tests.cpp
)

# The grammar home and topic pages on the real window.
queyan_test(tst_grammar_pages
    LINKS queyan_app queyan_grammar
    SOURCES
        grammar/tst_grammar_pages.cpp
)
