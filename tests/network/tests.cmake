# The application server's client, its records, the session and the app-wide
# services; the keyring with a session bus but no Secret Service.
queyan_test(tst_network
    LINKS queyan_program
    SOURCES
        network/network_fixture.h
        network/tst_http_client.cpp
        network/tst_send_once.cpp
        network/tst_decoders.cpp
        network/tst_envelope.cpp
        network/tst_records.cpp
        network/tst_session.cpp
        network/tst_app_config.cpp
        network/tst_network_monitor.cpp
        network/tst_update.cpp
        network/tst_keyring_bus.cpp
    CLASS TestKeyringBus BUS TIMEOUT 120
)
