# Users' recordings of words: the records and endpoints, the controller over a
# scripted microphone, the recorder for real from a private sound server's fake
# microphone, the tab and the recording dialog.
queyan_test(tst_recordings
    LINKS queyan_app queyan_domain_recordings queyan_account queyan_settings
    SOURCES
        widgets/widget_test.h
        speech/speech_fixture.h
        recordings/recordings_fixture.h
        recordings/tst_recording_records.cpp
        recordings/tst_recording_api.cpp
        recordings/tst_recording_controller.cpp
        recordings/tst_recording_device.cpp
        recordings/tst_recording_views.cpp
        recordings/tst_my_audio.cpp
)
