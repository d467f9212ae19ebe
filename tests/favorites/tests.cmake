# Favourite words: the service and its endpoints, the two pages.
queyan_test(tst_favorites
    LINKS queyan_app queyan_favorites queyan_settings
    SOURCES
        favorites/favorites_fixture.h
        favorites/tst_favorite_service.cpp
        favorites/tst_favorite_pages.cpp
        favorites/tst_favorite_screens.cpp
)
