/*
 * Holds the feature cards in the user's order and turns a tap into navigation or a signal. onInit
 * reads the theme before loadOrder, because the default cards are coloured by that flag, and then
 * follows theme changes. Moves and recolouring edit a copy of the list and set it back on the
 * model; only the order of titles is stored, never the colours.
 */
#include "learning_grid_controller.h"

#include "base/routes.h"
#include "base/session/auth_service.h"
#include "base/sp_service.h"
#include "design/learning_card_colors.h"
#include "design/theme_service.h"
#include "domain/learning/learning_mode_requests.h"
#include "framework/clock.h"
#include "framework/home_tabs.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"

#include <QHash>
#include <QPointer>

namespace {
const QUrl loginPrompt(QStringLiteral("qrc:/qt/qml/Queyan/Feeds/LearningGridLoginDialog.qml"));

// Without a theme service the cards are coloured as light.
bool isDark()
{
    ThemeService *theme = ThemeService::to();
    return theme && theme->isDarkMode();
}
} // namespace

LearningGridController::LearningGridController(QObject *parent) : BaseController(parent)
{
    // The shell and the word-book tab take the cards' tab and mode actions.
    connect(this, &LearningGridController::tabRequested, HomeTabs::instance(), &HomeTabs::select);
    connect(this, &LearningGridController::learningModeRequested, LearningModeRequests::instance(),
            &LearningModeRequests::request);
}

QStringList LearningGridController::titles() const
{
    QStringList titles;
    for (const LearningCardData &card : cards())
        titles.append(card.title);
    return titles;
}

void LearningGridController::onInit()
{
    BaseController::onInit();
    m_dark = isDark();
    loadOrder();
    if (ThemeService *theme = ThemeService::to())
        connect(theme, &ThemeService::isDarkModeChanged, this, [this] {
            // Signals that leave the mode as it was are ignored. The flag changes at once and the
            // recolouring follows in the next turn, so after several quick switches it uses the
            // latest mode.
            if (isDark() == m_dark)
                return;
            m_dark = isDark();
            Timers::nextTurn(this, [this] { updateCardColors(); });
        });
}

void LearningGridController::loadOrder()
{
    const QList<LearningCardData> defaults = LearningCardData::defaults(m_dark);
    const QStringList stored = storedOrder.read(SpService::to());
    // Nothing stored yet: the default order is shown and saved at once.
    if (stored.isEmpty()) {
        m_cards.setItems(defaults);
        storeOrder();
        return;
    }
    QHash<QString, LearningCardData> byTitle;
    for (const LearningCardData &card : defaults)
        byTitle.insert(card.title, card);
    QList<LearningCardData> ordered;
    // Taking the card out of the map makes a repeated title count once and leaves just the
    // unplaced cards for the next loop. With defaults A, B, C and stored C, X, A, C, this loop
    // gives C, A and the next one adds B.
    for (const QString &title : stored)
        if (byTitle.contains(title))
            ordered.append(byTitle.take(title));
    for (const LearningCardData &card : defaults)
        if (byTitle.contains(card.title))
            ordered.append(card);
    m_cards.setItems(ordered);
}

void LearningGridController::storeOrder() const
{
    storedOrder.write(SpService::to(), titles());
}

void LearningGridController::onDragStart(int index)
{
    LogUtils::printLog(QStringLiteral("DraggableGridItem"), u"开始拖拽卡片: " + QString::number(index));
    setDraggedIndex(index);
}

void LearningGridController::onDragEnd()
{
    LogUtils::printLog(QStringLiteral("DraggableGridItem"), u"结束拖拽卡片: " + QString::number(draggedIndex()));
    setDraggedIndex(-1);
}

void LearningGridController::reorderCards(int from, int to)
{
    QList<LearningCardData> items = cards();
    if (from == to || from < 0 || from >= items.size() || to < 0 || to >= items.size())
        return;
    LogUtils::printLog(QStringLiteral("DraggableGridItem"), QStringLiteral("接受拖拽: %1 -> %2").arg(from).arg(to));
    // `to` is the card's final index: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    items.move(from, to);
    m_cards.setItems(items);
    storeOrder();
}

void LearningGridController::updateCardColors()
{
    // The recolouring is deferred by a turn, so it can arrive after the controller was closed.
    if (isClosed())
        return;
    QList<LearningCardData> items = cards();
    for (LearningCardData &card : items)
        card.color = LearningCardColors::faceColor(card.title, m_dark);
    m_cards.setItems(items);
}

void LearningGridController::activate(int index)
{
    if (index < 0 || index >= cards().size())
        return;
    const LearningCardData card = cards().at(index);
    if (card.action == u"route") {
        Navigation::instance().toNamed(card.target);
    } else if (card.action == u"tab") {
        Q_EMIT tabRequested(card.target.toInt());
    } else if (card.action == u"mode") {
        Q_EMIT tabRequested(wordBookTab);
        // The mode is captured by value because `card` is gone when the timer fires.
        addTimer(modeDelayMs, true, [this, mode = card.target] { Q_EMIT learningModeRequested(mode); });
    } else if (card.action == u"store") {
        openStore(card.target);
    }
}

// activate does not await this task, so the route is taken by value to stay alive while the dialog
// is open. A missing auth service counts as signed out.
QCoro::Task<> LearningGridController::openStore(QString route)
{
    AuthService *auth = AuthService::to();
    if (auth && auth->isLoggedIn()) {
        Navigation::instance().toNamed(route);
        co_return;
    }
    const QVariant answer = co_await Navigation::instance().showDialog(loginPrompt);
    // A dialog closed without an answer gives an invalid variant, which reads as false, so the
    // user stays where they are.
    if (answer.toBool())
        Navigation::instance().toNamed(Routes::loginThen());
}
