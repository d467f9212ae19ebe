# The desktop services: notifications, the launcher badge and the screen
# saver answered by a fake desktop on a private session bus; holiday
# greetings and the easter egg. On a clock with summer time, so reminders
# are seen to keep the hour across the change.
queyan_test(tst_desktop BUS
    LINKS queyan_program
    SOURCES
        desktop/fake_desktop.h
        desktop/fake_desktop.cpp
        desktop/desktop_fixture.h
        desktop/desktop_fixture.cpp
        desktop/tst_retention.cpp
        desktop/tst_study_reminder.cpp
        desktop/tst_badge.cpp
        desktop/tst_lifecycle.cpp
        desktop/tst_holiday.cpp
        desktop/tst_dancing_bear.cpp
    ENVIRONMENT TZ=Europe/Berlin
)
