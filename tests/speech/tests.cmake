# The speech services: settings, engines, clip cache, throttle and the clip
# player, which plays through a private sound server; the cloud speech
# clients against fakes of their servers, which speak the clips the build
# made; the speech facade, its engine hand-overs (over fake engines and over
# fakes of the servers) and the preloader.
queyan_test(tst_speech
    LINKS queyan_app
    SOURCES
        speech/speech_fixture.h
        speech/tst_tts_settings.cpp
        speech/tst_tts_engine_factory.cpp
        speech/tst_tts_cache.cpp
        speech/tst_tts_audio_player.cpp
        speech/tst_system_speech.cpp
        cloud_speech/tst_cloud_speech.cpp
        speech_facade/facade_fixture.h
        speech_facade/tst_speech_facade.cpp
        speech_facade/tst_speech_preloader.cpp
        speech_facade/tst_speech_on_servers.cpp
    # The platform synthesiser for real. The speech server's client parses its
    # voice list with strstr over the whole reply, which the sanitizer's strstr
    # check makes quadratic: that check is off here.
    CLASS TestSystemSpeech COST 37
        ENVIRONMENT ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:intercept_strstr=0:intercept_tls_get_addr=0
    CLASS TestCloudEnginesSpeak COST 25
)
add_dependencies(tst_speech queyan_speech_clips)
