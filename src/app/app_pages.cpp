#include "app_pages.h"

#include "app/app_features.h"

#include <QFile>

#include <algorithm>

namespace {
const QUrl placeholderPage(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/PlaceholderPage.qml"));
const Feature appModule(QStringLiteral("Queyan"));

// A page that is not built yet shows the placeholder, under the page's title.
void usePlaceholder(RouteEntry &entry)
{
    // An empty `missingPage` marks a page that exists; its entry stays as declared.
    if (entry.missingPage.isEmpty())
        return;
    entry.page = placeholderPage;
    // The capture copies the old `pageProperties` before the assignment replaces it, so the
    // entry's own values still reach the placeholder, as "pageValues".
    entry.pageProperties = [page = entry.missingPage, title = entry.title,
                            values = entry.pageProperties](const RouteInstance &opened) {
        QVariantMap properties{{QStringLiteral("pageName"), page}, {QStringLiteral("pageTitle"), title}};
        if (values)
            properties.insert(QStringLiteral("pageValues"), values(opened));
        return properties;
    };
}

// "/home" gets the pages that the features gave for its tabs. A tab's
// bindings run when the shell first shows it (HomeTabs::prepare), and only
// the page shown at start, the first, is compiled ahead with the shell.
void addHomeTabs(RouteEntry &home, const QList<Feature> &features)
{
    QList<HomeTab> tabs;
    for (const Feature &feature : features) {
        if (feature.homeTab)
            tabs.append(*feature.homeTab);
    }
    std::sort(tabs.begin(), tabs.end(), [](const HomeTab &a, const HomeTab &b) { return a.index < b.index; });
    HomeTab::setAll(tabs);
    QStringList pages;
    for (const HomeTab &tab : tabs)
        pages.append(tab.page.toString());
    if (!tabs.isEmpty())
        home.builtWith.append(tabs.constFirst().page);
    home.pageProperties = [pages](const RouteInstance &) { return QVariantMap{{QStringLiteral("tabPages"), pages}}; };
}

QList<RouteEntry> buildPages()
{
    const QList<Feature> &features = AppFeatures::all();
    QList<RouteEntry> pages;
    for (const Feature &feature : features) {
        pages.append(feature.routes);
        // The application's own page follows the account pages, as in the table.
        if (!feature.routes.isEmpty() && feature.routes.constLast().name == u"/retrievePw")
            pages.append(appModule.route(QStringLiteral("/completeInfo"), QStringLiteral("完善用户信息"), QStringLiteral("CompleteInfoPage")));
    }
    // Tabs go in before the placeholder check, which would wrap the `pageProperties` set by
    // addHomeTabs() rather than be overwritten by it.
    for (RouteEntry &entry : pages) {
        if (entry.name == u"/home")
            addHomeTabs(entry, features);
        usePlaceholder(entry);
    }
    return pages;
}
} // namespace

const QList<RouteEntry> &AppPages::pages()
{
    static const QList<RouteEntry> pages = buildPages();
    return pages;
}

const RouteEntry &AppPages::unknownRoute()
{
    static const RouteEntry unknown = appModule.route(QString::fromLatin1(notFound), {}, QStringLiteral("NotFoundPage"));
    return unknown;
}

RouteTable AppPages::table()
{
    return RouteTable(pages(), unknownRoute());
}
