# The learned-word list, its texts and its two pages.
queyan_test(tst_learning_record
    LINKS queyan_app queyan_learning_record
    SOURCES
        learning_record/tst_learning_record.cpp
        learning_record/tst_learning_record_pages.cpp
)
