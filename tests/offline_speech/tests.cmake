# The offline engine: text rules, clip encoding, pack unpacking, and the
# helper process end to end over voice packs built here from a tiny model and
# Debian's espeak data.
find_program(QUEYAN_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(QUEYAN_ESPEAK_DATA /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/espeak-ng-data)
set(voice_packs ${CMAKE_CURRENT_BINARY_DIR}/offline_speech/packs)
add_custom_command(
    OUTPUT ${voice_packs}/good.tar.bz2 ${voice_packs}/malformed.tar.bz2
    COMMAND ${QUEYAN_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/offline_speech/make_voice_pack.py
            ${voice_packs} ${QUEYAN_ESPEAK_DATA}
    DEPENDS offline_speech/make_voice_pack.py
    COMMENT "Building the test voice packs")
add_custom_target(offline_speech_packs DEPENDS ${voice_packs}/good.tar.bz2 ${voice_packs}/malformed.tar.bz2)
find_package(LibArchive REQUIRED)
queyan_test(tst_offline_speech
    LINKS queyan_program LibArchive::LibArchive
    SOURCES
        offline_speech/offline_speech_fixture.h
        offline_speech/tst_offline_speech_text.cpp
        offline_speech/tst_voice_pack_archive.cpp
        offline_speech/tst_offline_speech_engine.cpp
        offline_speech/tst_offline_speech_helper.cpp
        offline_speech/tst_voice_pack_dialogs.cpp
)
add_dependencies(tst_offline_speech offline_speech_packs)
