# The handwriting converter and the practice board: paper, counts, share,
# strokes with their kept picture, and the two pages.
queyan_test(tst_handwriting
    LINKS queyan_app queyan_handwriting
    SOURCES
        handwriting/handwriting_fixture.h
        handwriting/tst_handwriting_converter.cpp
        handwriting/tst_practice_board.cpp
        handwriting/tst_handwriting_display.cpp
        handwriting/tst_handwriting_pages.cpp
        widgets/widget_test.h
)
