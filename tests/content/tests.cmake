# The program's content files, each decoded by its reader, and the language
# check over every text it ships (the Russian Hunspell dictionary).
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
queyan_test(tst_content
    LINKS queyan_domain_learning queyan_domain_morphology queyan_domain_reading queyan_help queyan_listening_training
          queyan_handwriting queyan_grammar queyan_quest_learning queyan_domain_alphabet queyan_pronunciation
          PkgConfig::HUNSPELL
    SOURCES
        content/content_check.h
        content/content_check.cpp
        content/tst_content_files.cpp
        content/tst_content_check.cpp
)
