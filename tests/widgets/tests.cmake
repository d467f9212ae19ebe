queyan_test(tst_widgets
    LINKS queyan_app queyan_settings queyan_domain_favorites queyan_domain_wordbook queyan_dictionary
    SOURCES
        widgets/widget_test.h
        widgets/root_fixture.h
        widgets/tst_search_bar.cpp
        widgets/tst_glass_views.cpp
        widgets/tst_settings_rows.cpp
        widgets/tst_box_shadow.cpp
        widgets/tst_rounded_image.cpp
        widgets/tst_audio_play_button.cpp
        widgets/tst_network_image.cpp
        widgets/tst_feedback_sheets.cpp
        widgets/tst_category_selector.cpp
        widgets/tst_study_settings_tiles.cpp
        widgets/tst_appearance_settings.cpp
        widgets/tst_study_settings_page.cpp
    CLASS TestStudySettingsTiles BUS COST 28
)
