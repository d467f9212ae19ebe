queyan_test(tst_stress
    LINKS queyan_stress
    SOURCES
        widgets/widget_test.h
        stress/stress_fixture.h
        stress/tst_stress_service.cpp
        stress/tst_word_stress_view.cpp
        stress/tst_stress_page.cpp
)
