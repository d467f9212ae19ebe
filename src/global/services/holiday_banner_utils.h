#pragma once

class QQuickItem;

// The holiday banner above all pages.
class HolidayBannerUtils
{
public:
    // Until the banner is drawn, showing it only logs.
    static void showHolidayBanner(QQuickItem *overlay);
};
