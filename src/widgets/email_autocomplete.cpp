/*
 * Turns typed text into complete addresses and decides when the floating list shows. Text changes
 * rebuild the suggestions, while focus changes only show or hide what the last text change left. A
 * loss of focus is acted on after a delay, so the focus state is kept in a member and checked
 * again when the timer fires.
 */
#include "email_autocomplete.h"

#include "base/api.h"
#include "framework/clock.h"

QStringList EmailAutocomplete::builtInDomains()
{
    // This is also the order in which suggestions appear, as suggestionsFor() keeps it.
    return {
        QStringLiteral("qq.com"),      QStringLiteral("163.com"),     QStringLiteral("126.com"),
        QStringLiteral("sina.com"),    QStringLiteral("sina.cn"),     QStringLiteral("sohu.com"),
        QStringLiteral("yeah.net"),    QStringLiteral("139.com"),     QStringLiteral("189.cn"),
        QStringLiteral("aliyun.com"),  QStringLiteral("foxmail.com"), QStringLiteral("tom.com"),
        QStringLiteral("21cn.com"),    QStringLiteral("wo.cn"),       QStringLiteral("pku.edu.cn"),
        Api::ownMailDomain().toLower(),
        QStringLiteral("gmail.com"),   QStringLiteral("outlook.com"), QStringLiteral("hotmail.com"),
        QStringLiteral("yahoo.com"),   QStringLiteral("icloud.com"),  QStringLiteral("live.com"),
        QStringLiteral("mail.ru"),     QStringLiteral("mail.com"),    QStringLiteral("mail.kz"),
        QStringLiteral("mail.by"),     QStringLiteral("mail.ua"),
        QStringLiteral("edu.cn"),      QStringLiteral("ac.cn"),       QStringLiteral("edu.ru"),
        QStringLiteral("ac.ru"),
    };
}

QStringList EmailAutocomplete::suggestionsFor(const QString &text, const QStringList &domains)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QStringList pieces = trimmed.split(u'@');
    const QString local = pieces.constFirst();
    QStringList matching = domains;
    if (pieces.size() > 1) {
        const QString typed = pieces.constLast().toLower();
        QStringList started;
        for (const QString &domain : domains) {
            if (domain.toLower().startsWith(typed))
                started.append(domain);
        }
        // When no domain starts with the typed part, the full list is offered again instead of
        // nothing.
        if (!started.isEmpty())
            matching = started;
    }
    QStringList out;
    out.reserve(matching.size());
    for (const QString &domain : matching)
        out.append(local + u'@' + domain);
    return out;
}

void EmailAutocomplete::textChanged(const QString &text, bool hasFocus)
{
    m_hasFocus = hasFocus;
    // The suggestions must be set before refresh(), which reads them. Without focus they are
    // cleared and the list closes at once, with no delay.
    setSuggestions(hasFocus ? suggestionsFor(text, domains()) : QStringList());
    if (suggestions().isEmpty())
        setListShown(false);
    else
        refresh();
}

void EmailAutocomplete::focusChanged(bool hasFocus)
{
    m_hasFocus = hasFocus;
    // A pending close is cancelled on every focus change, so at most one is waiting and a second
    // loss of focus starts the delay anew.
    if (m_closeTimer) {
        m_closeTimer->stop();
        m_closeTimer->deleteLater();
    }
    if (hasFocus) {
        refresh();
        return;
    }
    m_closeTimer = Timers::after(closeDelayMs, this, [this] {
        // The focus is checked again because textChanged() can report it as regained without
        // stopping this timer.
        if (m_onScreen && !m_hasFocus)
            setListShown(false);
    });
}

void EmailAutocomplete::close()
{
    // The suggestions stay, so the list can open again with them when the focus returns.
    setListShown(false);
}

void EmailAutocomplete::refresh()
{
    if (!m_hasFocus)
        return;
    setListShown(!suggestions().isEmpty());
}
