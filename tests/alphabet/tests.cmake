# The alphabet: the letter table, its controller, the shipped clips' player
# and the two pages.
queyan_test(tst_alphabet
    LINKS queyan_app queyan_alphabet
    SOURCES
        alphabet/alphabet_fakes.h
        alphabet/tst_alphabet.cpp
        alphabet/tst_asset_player.cpp
        alphabet/tst_alphabet_pages.cpp
)
