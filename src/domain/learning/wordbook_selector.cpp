#include "wordbook_selector.h"

#include "base/http_utils.h"
#include "domain/learning/wordbook_selector_controller.h"
#include "framework/navigation.h"
#include "framework/registry.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
const QUrl selectorPage(QStringLiteral("qrc:/qt/qml/Queyan/Domain/Learning/WordbookSelectorPage.qml"));
}

WordbookSelector *WordbookSelector::create(QQmlEngine *engine, QJSEngine *)
{
    return new WordbookSelector(engine);
}

QCoro::Task<QVariant> WordbookSelector::open(HttpUtils *http)
{
    Registry &registry = Registry::instance();
    QPointer<HttpUtils> client = http;
    registry.lazyPut<WordbookSelectorController>([client, shared = !http] {
        return new WordbookSelectorController(shared ? nullptr : client.data());
    });
    BottomSheetOptions options;
    options.heightFraction = heightFraction;
    const QVariant choice = co_await Navigation::instance().showBottomSheet(selectorPage, {}, options);
    registry.remove<WordbookSelectorController>();
    co_return choice;
}
