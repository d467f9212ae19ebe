# The feedback endpoints and records, the feedback controller, the help
# centre's questions and its page with the two feedback pages. Times show in
# the zone of a learner in China.
queyan_test(tst_help
    LINKS queyan_app queyan_help queyan_about
    SOURCES
        help/help_fixture.h
        help/tst_feedback.cpp
        help/tst_help_center.cpp
    ENVIRONMENT TZ=Asia/Shanghai
)
