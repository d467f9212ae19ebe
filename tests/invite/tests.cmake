# Inviting friends: the records and the controller over the fake invite
# server, the view rules, the cards and the page.
queyan_test(tst_invite
    LINKS queyan_invite
    SOURCES
        widgets/widget_test.h
        invite/invite_fixture.h
        invite/tst_invite_controller.cpp
        invite/tst_invite_views.cpp
        invite/tst_invite_page.cpp
)
