queyan_test(tst_accounts
    LINKS queyan_app queyan_auth queyan_feeds queyan_account queyan_domain_account
    SOURCES
        accounts/accounts_fixture.h
        accounts/tst_account_forms.cpp
        accounts/tst_change_email.cpp
        accounts/tst_delete_account.cpp
        accounts/tst_register.cpp
        accounts/tst_sign_in.cpp
        accounts/tst_upload.cpp
    # The sanitizer runtime's leak check trips over a bad dynamic-TLS range that
    # this class's plugin loads leave behind (it crashes after every test has
    # passed); without the TLS scan the loader's own block reads as a leak.
    CLASS TestRegister ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:use_tls=0"
)
