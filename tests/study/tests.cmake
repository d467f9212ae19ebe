# The study plan, the daily goal, the learning records, the word-book helpers,
# the study settings and the app cache clearing.
queyan_test(tst_study
    LINKS queyan_program
    SOURCES
        study/study_settings_fixture.h
        study/tst_app_cache_clearing.cpp
        study/tst_study_plan.cpp
        study/tst_study_settings.cpp
        study/tst_wordbook_helpers.cpp
        study/tst_wordbook_selector.cpp
)
