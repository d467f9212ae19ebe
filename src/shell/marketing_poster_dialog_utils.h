#pragma once

#include "shell/marketing_poster_service.h"

#include <QCoroTask>

// The marketing poster popup.
class MarketingPosterDialogUtils
{
public:
    // Until the popup is drawn, showing a poster only logs.
    static QCoro::Task<> showPosterDialog(MarketingPoster poster);
};
