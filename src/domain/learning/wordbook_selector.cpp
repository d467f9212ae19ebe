/*
 * Opens the selector page as a bottom sheet and hands its result back to the awaiting caller.
 */
#include "wordbook_selector.h"

#include "base/http_utils.h"
#include "domain/learning/wordbook_selector_controller.h"
#include "framework/binding.h"
#include "framework/navigation.h"
#include "framework/registry.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
const QUrl selectorPage(QStringLiteral("qrc:/qt/qml/Queyan/Domain/Learning/WordbookSelectorPage.qml"));
}

WordbookSelector *WordbookSelector::create(QQmlEngine *engine, QJSEngine *)
{
    // The engine becomes the parent, so the singleton is deleted with it.
    return new WordbookSelector(engine);
}

QCoro::Task<QVariant> WordbookSelector::open(HttpUtils *http)
{
    // The factory below runs later, when the sheet looks the controller up; a QPointer turns null
    // if the client is destroyed by then.
    QPointer<HttpUtils> client = http;
    BottomSheetOptions options;
    options.heightFraction = heightFraction;
    // A fresh controller for each opening; it goes with the sheet.
    options.bindings = {makeBinding({bind::fresh<WordbookSelectorController>(
        [client, shared = !http] { return new WordbookSelectorController(shared ? nullptr : client.data()); })})};
    co_return co_await Navigation::instance().showBottomSheet(selectorPage, {}, options);
}
