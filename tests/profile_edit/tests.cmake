# The stress server's client and cache, the word stress view and the stress
# query page.
# The profile editor: its controller over a fake server (form, save, the
# weekly avatar change with its compression and upload, the streak), the
# gender catalogue, and the page. The zone row reads UTC+5:30 here.
queyan_test(tst_profile_edit
    LINKS queyan_account
    SOURCES
        widgets/widget_test.h
        profile_edit/profile_edit_fixture.h
        profile_edit/tst_gender_options.cpp
        profile_edit/tst_profile_edit_controller.cpp
        profile_edit/tst_profile_edit_page.cpp
    ENVIRONMENT TZ=Asia/Kolkata
)
