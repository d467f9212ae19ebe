# The learning statistics: the days kept on the device, the statistics
# service, the leaderboard, the milestones, the share posters, and the
# statistics page with its controller, cards and charts. Local days need a zone with summer time.
queyan_test(tst_statistics
    LINKS queyan_app queyan_domain_statistics queyan_statistics queyan_invite
    SOURCES
        statistics/statistics_fixture.h
        statistics/statistics_page_fixture.h
        statistics/tst_leaderboard.cpp
        statistics/tst_leaderboard_tab.cpp
        statistics/tst_leaderboard_views.cpp
        statistics/tst_milestones.cpp
        statistics/tst_poster_path.cpp
        statistics/tst_share_posters.cpp
        statistics/tst_statistics_charts.cpp
        statistics/tst_statistics_controller.cpp
        statistics/tst_statistics_page.cpp
        statistics/tst_statistics_service.cpp
        statistics/tst_statistics_storage.cpp
    ENVIRONMENT TZ=Europe/Berlin
    # The huge lists' rows take a minute of a sanitized run on their own.
    CLASS TestStatisticsPage SHARDS 6 COST 60
)
