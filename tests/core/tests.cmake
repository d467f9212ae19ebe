# The kit, the key-value store, logging, files, start-up and the program's
# own process: its signals and its command line run the program itself.
queyan_test(tst_core
    LINKS queyan_program
    SOURCES
        core/tst_registry.cpp
        core/tst_controller.cpp
        core/tst_list_loader.cpp
        core/tst_pager.cpp
        core/broken_stores.h
        core/tst_sp_service.cpp
        core/tst_stored_entries.cpp
        core/tst_bounded_json.cpp
        core/tst_logging.cpp
        core/tst_file_utils.cpp
        core/tst_startup.cpp
        core/tst_screen_haptics.cpp
        core/tst_quit_signals.cpp
        core/tst_private_files.cpp
        core/tst_command_line.cpp
        core/tst_background_threads.cpp
        core/tst_one_definition.cpp
)
add_dependencies(tst_core queyan)
