#pragma once

class QQuickItem;

// The holiday banner above all pages.
class HolidayBannerUtils
{
public:
    // Shows today's greeting in `overlay` (the window's top layer) when it is
    // due; it closes when tapped or after the greeting's duration, and either
    // way counts as shown for the day.
    static void showHolidayBanner(QQuickItem *overlay);

    static constexpr double overlayZ = 150; // above the pages and the toasts
};
