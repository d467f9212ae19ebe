queyan_test(tst_navigation
    LINKS queyan_program
    SOURCES
        navigation/tst_route_table.cpp
        navigation/tst_navigation.cpp
        navigation/tst_route_bindings.cpp
        navigation/tst_translations.cpp
        navigation/tst_dialogs.cpp
        navigation/tst_route_smoke.cpp
        navigation/tst_deep_links.cpp
        navigation/tst_language.cpp
        navigation/tst_window_colours.cpp
    # The second start of the program hands its link to the test.
    CLASS TestRouteSmoke SHARDS 4
    CLASS TestNavigation COST 27
    CLASS TestDialogs COST 26
)
add_dependencies(tst_navigation queyan)
