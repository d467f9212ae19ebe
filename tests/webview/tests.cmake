# The web view: its engine is set up before the application object, so a main
# of its own (the program does not link the web engine); on a private session
# bus, where the notification permission is read. The web engine's own code
# mismatches new and delete and keeps its caches past the end of the process,
# so leaks are not checked here.
queyan_test(tst_webview BUS
    LINKS queyan_app queyan_terms queyan_dialect_map Qt6::WebEngineQuick
    SOURCES
        webview/webview_test_main.cpp
        webview/tst_web_link_policy.cpp
        webview/tst_web_view_page.cpp
        webview/tst_dialect_map_view.cpp
    ENVIRONMENT ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0
)

# The program's own way to the web engine: loaded by the first web page's QML
# import, with the shared test main. Leaks are not checked, as above.
queyan_test(tst_webengine_on_demand BUS
    LINKS queyan_app queyan_terms
    SOURCES webview/tst_web_engine_on_demand.cpp
    ENVIRONMENT QTWEBENGINE_DISABLE_SANDBOX=1 ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0
)
