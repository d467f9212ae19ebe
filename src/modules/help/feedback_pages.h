#pragma once

#include "framework/binding.h"

#include <QCoroTask>
#include <QUrl>

// The feedback form and the progress page are pushed without a route name,
// over the page that opens them. Both read one FeedbackController: when none
// is registered, the feedback binding registers it for the page on top (the
// help centre), so it lives while that page does and both feedback pages
// share it; a registered one is used as it is.
namespace FeedbackPages {

// Registers the FeedbackController (its start hook loads the list).
BindingPtr binding();

QUrl formUrl();
QUrl progressUrl();

QCoro::Task<> openForm();
QCoro::Task<> openProgress();

} // namespace FeedbackPages
