/*
 * Turns a feature's module and page names into route entries, and keeps the one static list of
 * home tabs that setAll replaces whole.
 */
#include "feature.h"

#include <QFile>

QUrl Feature::page(const QString &name) const
{
    // Module "Queyan.Feeds" with page "FeedsPage" gives qrc:/qt/qml/Queyan/Feeds/FeedsPage.qml.
    return QUrl(u"qrc:/qt/qml/" + QString(module).replace(u'.', u'/') + u'/' + name + u".qml");
}

RouteEntry Feature::route(const QString &name, const QString &title, const QString &page,
                          QList<BindingPtr> bindings, PageValues values) const
{
    RouteEntry entry{.name = name, .title = title, .bindings = std::move(bindings)};
    entry.pageProperties = std::move(values);
    const QUrl url = this->page(page);
    // QFile finds resources under ":/path", not under a qrc URL, hence the colon before the bare
    // path.
    if (QFile::exists(u':' + url.path()))
        entry.page = url;
    else
        entry.missingPage = page;
    return entry;
}

RouteEntry Feature::rootRoute(const QString &name, const QString &title, const QString &page,
                             QList<BindingPtr> bindings) const
{
    RouteEntry entry = route(name, title, page, std::move(bindings));
    entry.rootNavigator = true;
    return entry;
}

namespace {
QList<HomeTab> &homeTabs()
{
    static QList<HomeTab> tabs;
    return tabs;
}
} // namespace

const QList<HomeTab> &HomeTab::all()
{
    return homeTabs();
}

void HomeTab::setAll(QList<HomeTab> tabs)
{
    homeTabs() = std::move(tabs);
}

const HomeTab *HomeTab::at(int index)
{
    // Matches the tab's own index, not its list position; the pointer returned holds only until
    // the next setAll.
    for (const HomeTab &tab : homeTabs()) {
        if (tab.index == index)
            return &tab;
    }
    return nullptr;
}
