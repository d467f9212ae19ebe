# The design system and its widgets; the desktop portal's colour scheme on a
# private session bus.
queyan_test(tst_design
    LINKS queyan_widgets
    SOURCES
        design/design_fixture.h
        design/qml_window.h
        design/tst_color_derivation.cpp
        design/tst_theme_service.cpp
        design/tst_font_size_service.cpp
        design/tst_design_widgets.cpp
        design/tst_contrast.cpp
        design/tst_shown_text.cpp
        design/tst_portal_color_scheme.cpp
    CLASS TestPortalColorScheme BUS
)
