# The quest course: its levels as written, the catalogue and the progress
# store; playing a level and the map over the stored progress.
queyan_test(tst_quest
    LINKS queyan_quest_learning
    SOURCES
        quest/quest_fixture.h
        quest/tst_quest_course.cpp
        quest/tst_quest_levels.cpp
        quest/tst_quest_pairs.cpp
        quest/tst_quest_progress.cpp
        quest/tst_quest_play.cpp
        quest/tst_quest_map.cpp
)

# The quest map and the level page on the real window.
queyan_test(tst_quest_pages
    LINKS queyan_app queyan_quest_learning
    SOURCES
        quest/quest_fixture.h
        quest/tst_quest_pages.cpp
)
