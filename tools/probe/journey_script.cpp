/*
 * Reads a script into steps and plays them one at a time against a running Qt Quick window,
 * logging each outcome and ending the program with a status. The constructor parses the whole
 * script, then next() begins a step and tick() drives it: repeat, if and end move the index, and
 * other verbs go to run(), asked again at each timer tick until it returns true or the time limit
 * passes. Toasts arrive on the side through onToast(), which can end the journey in the middle of
 * a step. fail() and the end of the script both set m_over, after which next() and tick() do
 * nothing.
 */
#include "journey_script.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest/qtestkeyboard.h>

#include <algorithm>
#include <cstdio>
#include <functional>

// Keys go in through qt_handleKeyEvent (Qt's own entry for a key of the
// window system, declared by Qt Test): through the shortcuts first, then as a
// QKeyEvent to the window, whose focus item gets it, as a keyboard's key does.

namespace {

constexpr int tickMs = 50;
// A key of `press … until` is sent again after this long without the item.
constexpr int pressAgainMs = 1000;
// At one press a tick, 60 presses take about 3 s (60 × 50 ms), so with the default limit tabto
// runs out of presses before it runs out of time.
constexpr int maxTabs = 60;

struct KeyStroke
{
    int key = 0;
    // What the key event carries as typed text; empty for keys that type nothing, such as the
    // arrows.
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Named keys come from the table, and any other single character becomes its own key. A longer
// unknown name gives nullopt, which sendKey() turns into a failure.
std::optional<KeyStroke> strokeFor(const QString &name)
{
    static const QHash<QString, KeyStroke> named = {
        {QStringLiteral("Tab"), {Qt::Key_Tab, QStringLiteral("\t")}},
        {QStringLiteral("Backtab"), {Qt::Key_Backtab, {}, Qt::ShiftModifier}},
        {QStringLiteral("Return"), {Qt::Key_Return, QStringLiteral("\r")}},
        {QStringLiteral("Enter"), {Qt::Key_Enter, QStringLiteral("\r")}},
        {QStringLiteral("Space"), {Qt::Key_Space, QStringLiteral(" ")}},
        {QStringLiteral("Escape"), {Qt::Key_Escape, {}}},
        {QStringLiteral("Left"), {Qt::Key_Left, {}}},
        {QStringLiteral("Right"), {Qt::Key_Right, {}}},
        {QStringLiteral("Up"), {Qt::Key_Up, {}}},
        {QStringLiteral("Down"), {Qt::Key_Down, {}}},
        {QStringLiteral("Backspace"), {Qt::Key_Backspace, {}}},
    };
    if (const auto found = named.constFind(name); found != named.constEnd())
        return *found;
    if (name.size() == 1) {
        // Letters (Latin or Cyrillic) and digits: the key is the upper case
        // character's code, as a keyboard layout reports it.
        const QChar character = name.at(0);
        // For "q" this gives the code of Q (0x51) with the text "q". For "Q" the code is the same
        // and only the text differs, as no Shift modifier is set.
        return KeyStroke{int(character.toUpper().unicode()), QString(character)};
    }
    return std::nullopt;
}

QString itemText(const QQuickItem *item)
{
    const QVariant text = item->property("text");
    return text.isValid() ? text.toString() : QString();
}

// Searches the item and its visible descendants, case sensitively. The text must lie whole within
// one item's text property: words split over two labels do not match as one phrase.
bool holdsText(const QQuickItem *item, const QString &text)
{
    if (!item->isVisible())
        return false;
    if (itemText(item).contains(text))
        return true;
    const QList<QQuickItem *> children = item->childItems();
    for (const QQuickItem *child : children) {
        if (holdsText(child, text))
            return true;
    }
    return false;
}

// A name ending in '*' stands for every name it begins, one beginning with
// '*' for every name it ends.
bool named(const QObject *object, const QString &name)
{
    // The leading '*' is tested first, so a name with one at both ends is matched by its ending,
    // the last '*' taken literally.
    if (name.startsWith(u'*'))
        return object->objectName().endsWith(QStringView(name).mid(1));
    return name.endsWith(u'*') ? object->objectName().startsWith(QStringView(name).chopped(1))
                               : object->objectName() == name;
}

// Depth first, a parent before its children, so the outermost match in child order wins. An item
// with the right name but without the text does not end the search; its children are still tried.
QQuickItem *findVisible(QQuickItem *root, const QString &name, const QString &text)
{
    // opacity() is the item's own value and does not include its parents'. Testing it at each
    // level on the way down is what hides the children of a fully transparent item.
    if (!root || !root->isVisible() || root->opacity() <= 0)
        return nullptr;
    if (named(root, name) && (text.isEmpty() || holdsText(root, text)))
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisible(child, name, text))
            return found;
    }
    return nullptr;
}

} // namespace

JourneyScript::JourneyScript(const QString &scriptPath, const QString &logPath, QQuickWindow *window,
                             QObject *navigator, QObject *notices, Caller caller, QObject *parent)
    : QObject(parent)
    , m_logPath(logPath)
    , m_window(window)
    , m_navigator(navigator)
    , m_call(std::move(caller))
{
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_steps.clear();
        fail(QStringLiteral("cannot read the script ") + scriptPath);
        return;
    }
    int line = 0;
    QList<qsizetype> open; // repeats still without their end
    // The space before '~' is required: "item next ~5" gets a limit of 5000 ms, while "type a~5"
    // keeps its text whole. The limit is cut off before the verb is split, so no step sees it in
    // its words.
    static const QRegularExpression limit(QStringLiteral("\\s+~(\\d+)$"));
    for (const QByteArray &raw : file.readAll().split('\n')) {
        ++line;
        QString text = QString::fromUtf8(raw).trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        Step step;
        step.line = line;
        if (const QRegularExpressionMatch match = limit.match(text); match.hasMatch()) {
            step.limitMs = match.captured(1).toInt() * 1000;
            text.chop(match.capturedLength());
        }
        const qsizetype space = text.indexOf(u' ');
        step.verb = space < 0 ? text : text.left(space);
        step.rest = space < 0 ? QString() : text.mid(space + 1).trimmed();
        // Runs of spaces vanish in words but stay in rest. Steps that join words again therefore
        // look for text with single spaces, and those that cut from rest keep the spacing of the
        // script.
        step.words = step.rest.split(u' ', Qt::SkipEmptyParts);
        if (step.verb == u"posted")
            continue;
        if (step.verb == u"allow") {
            // Taken out while parsing, so it holds for the whole run wherever it stands in the
            // script. Without a text it allows each toast of its kind, since every string contains
            // the empty one.
            m_allowed.append({step.words.value(0), step.words.mid(1).join(u' ')});
            continue;
        }
        if (step.verb == u"end") {
            if (open.isEmpty()) {
                fail(QStringLiteral("an end without its repeat on line %1").arg(line));
                return;
            }
            step.partner = open.takeLast();
            // The end is appended below, so the current size is the index it will get. With a
            // repeat at 4 and two steps inside, the end lands at 7: its partner is 4 and the
            // repeat's is 7.
            m_steps[step.partner].partner = m_steps.size();
        } else if (step.verb == u"repeat" || step.verb == u"if") {
            open.append(m_steps.size());
        }
        m_steps.append(step);
    }
    if (!open.isEmpty()) {
        fail(QStringLiteral("a repeat without its end on line %1").arg(m_steps.at(open.last()).line));
        return;
    }
    // Connected by signature text because notices is known here only as a QObject; this form needs
    // onToast to be declared as a slot. It comes before next(), so a toast raised by the first
    // step is heard.
    if (notices)
        connect(notices, SIGNAL(toastRequested(QVariantMap)), this, SLOT(onToast(QVariantMap)));
    // Keys go to the focused item of the active window, as a keyboard's do.
    if (m_window)
        m_window->requestActivate();
    connect(&m_ticker, &QTimer::timeout, this, &JourneyScript::tick);
    m_ticker.start(tickMs);
    next();
}

void JourneyScript::onToast(const QVariantMap &toast)
{
    const QString kind = toast.value(QStringLiteral("kind")).toString();
    log(QStringLiteral("toast %1 %2: %3")
            .arg(kind, toast.value(QStringLiteral("title")).toString(), toast.value(QStringLiteral("message")).toString()));
    const QString text = toast.value(QStringLiteral("title")).toString() + u' '
                         + toast.value(QStringLiteral("message")).toString();
    m_toasts.append({kind, text});
    const bool allowed = std::any_of(m_allowed.cbegin(), m_allowed.cend(), [&](const QPair<QString, QString> &one) {
        return one.first == kind && text.contains(one.second);
    });
    // The next step is looked at too, because the toast often comes while the key that causes it
    // is still the current step. With "key Return" running and "toast error wrong" after it, an
    // error holding "wrong" passes.
    if (kind == u"error" && !allowed && !expects(m_index, kind, text) && !expects(m_index + 1, kind, text))
        fail(QStringLiteral("an error toast: ") + text);
}

bool JourneyScript::expects(qsizetype index, const QString &kind, const QString &text) const
{
    // onToast() also asks about the step after the current one, which at the end of the script
    // does not exist.
    if (index < 0 || index >= m_steps.size())
        return false;
    const Step &step = m_steps.at(index);
    return step.verb == u"toast" && step.words.value(0) == kind && text.contains(step.words.mid(1).join(u' '));
}

// Moves on by exactly one, so code that jumps sets m_index to the step before its goal. It calls
// tick() at once: steps already met follow each other in nested calls, without a return to the
// event loop, until one has to wait.
void JourneyScript::next()
{
    if (m_over)
        return;
    ++m_index;
    m_lastPressMs = -1;
    m_presses = 0;
    m_textAtStart.reset();
    // A toast step looks at what came during the steps since the last one
    // that was not a toast step, and no further back.
    if (m_index < m_steps.size() && m_steps.at(m_index).verb != u"toast")
        m_toasts.clear();
    if (m_index >= m_steps.size()) {
        m_over = true;
        m_ticker.stop();
        log(QStringLiteral("done"));
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return;
    }
    const Step &step = m_steps.at(m_index);
    log(QStringLiteral("step %1: %2 %3").arg(step.line).arg(step.verb, step.rest));
    // Restarted for every step, also in each round of a repeat, so a limit covers one pass of one
    // step and not the loop as a whole.
    m_stepClock.start();
    tick();
}

void JourneyScript::tick()
{
    if (m_over || m_index < 0 || m_index >= m_steps.size())
        return;
    const Step step = m_steps.at(m_index);
    if (step.verb == u"repeat") {
        // repeat <n> until <objectName> [<text>]
        Step &loop = m_steps[m_index];
        if (visibleItem(step.words.value(2), step.words.mid(3).join(u' '))) {
            log(QStringLiteral("ok %1 after %2 rounds").arg(step.line).arg(loop.rounds));
            // Cleared so that a repeat nested in another starts from zero in the outer one's next
            // round.
            loop.rounds = 0;
            m_index = loop.partner; // past its end
            next();
            return;
        }
        // With n = 3 the visits count 1, 2 and 3 and run the steps; a fourth visit that still
        // finds no item counts 4 and fails. The item is thus looked for once more after the last
        // round.
        if (++loop.rounds > step.words.value(0).toInt()) {
            fail(QStringLiteral("still not there after %1 rounds").arg(step.words.value(0)));
            return;
        }
        next();
        return;
    }
    if (step.verb == u"if") {
        // if <objectName> [<text>]: its steps only while that item shows.
        if (!visibleItem(step.words.value(0), step.words.mid(1).join(u' ')))
            m_index = step.partner; // its end, then past it
        next();
        return;
    }
    if (step.verb == u"end") {
        // For a repeat at 4 this sets 3, and next() makes it 4 again. The end of an if simply goes
        // on.
        if (m_steps.at(step.partner).verb == u"repeat")
            m_index = step.partner - 1; // its repeat, next
        next();
        return;
    }
    if (run(step)) {
        log(QStringLiteral("ok %1 %2 ms").arg(step.line).arg(m_stepClock.elapsed()));
        next();
        return;
    }
    // Checked only after run() has said no, so a step met on a late tick still counts. m_over is
    // checked since run() may itself have failed the journey.
    if (!m_over && m_stepClock.elapsed() > step.limitMs)
        fail(QStringLiteral("not within %1 s").arg(step.limitMs / 1000));
}

bool JourneyScript::run(const Step &step)
{
    const QString first = step.words.value(0);
    if (step.verb == u"route") {
        const QString route = currentRoute();
        return first.endsWith(u'*') ? route.startsWith(first.chopped(1)) : route == first;
    }
    if (step.verb == u"item")
        return visibleItem(first, step.rest.mid(first.size()).trimmed()) != nullptr;
    if (step.verb == u"changes") {
        // The text it showed when the step began: another, or the item gone.
        const QQuickItem *item = visibleItem(first);
        // The first call only records the text, so this step takes at least one more tick. The
        // optional tells "not recorded yet" from a recorded empty text. Only the item's own text
        // counts, not that of its children.
        if (!m_textAtStart) {
            m_textAtStart = item ? std::optional<QString>(itemText(item)) : std::optional<QString>(QString());
            return false;
        }
        // "… or <other>": or that item shows (the end, where nothing counts on).
        if (step.words.value(1) == u"or" && visibleItem(step.words.value(2)))
            return true;
        return !item || itemText(item) != *m_textAtStart;
    }
    if (step.verb == u"gone")
        return visibleItem(first) == nullptr;
    // The step's time limit applies here too: a pause of 40000 ms fails at the default 30 s unless
    // the line ends with a larger limit, such as ~45.
    if (step.verb == u"pause")
        return m_stepClock.elapsed() >= first.toInt();
    if (step.verb == u"key") {
        // All the keys go out within one call. An unknown name stops there, with the keys before
        // it already sent.
        for (const QString &key : step.words) {
            if (!sendKey(key))
                return false;
        }
        return true;
    }
    if (step.verb == u"type") {
        for (const QChar character : step.rest) {
            if (!sendKey(QString(character)))
                return false;
        }
        return true;
    }
    if (step.verb == u"press") {
        // press <key> until <objectName> [<text>]
        const QString target = step.words.value(2);
        const QString text = step.words.mid(3).join(u' ');
        const QString how = step.words.value(1);
        QQuickItem *item = visibleItem(target, text);
        // Looked at before any press, so no key is sent when the goal is already met.
        if (how == u"focus" ? focusIsIn(target) : item && (how != u"inview" || inView(item)))
            return true;
        // -1 means no press yet, so the first goes out at once and the next ones when 1000 ms have
        // passed since the last.
        if (m_lastPressMs < 0 || m_stepClock.elapsed() - m_lastPressMs >= pressAgainMs) {
            m_lastPressMs = m_stepClock.elapsed();
            sendKey(first);
        }
        return false;
    }
    if (step.verb == u"toast") {
        // Uses the same match as onToast(), so the toast that was excused there is also the one
        // that completes this step.
        for (const auto &[kind, text] : std::as_const(m_toasts)) {
            if (expects(m_index, kind, text))
                return true;
        }
        return false;
    }
    if (step.verb == u"focused")
        return focusIsIn(first);
    if (step.verb == u"tabto") {
        if (focusIsIn(first, step.words.mid(1).join(u' ')))
            return true;
        // One press a tick: the focus moves, and a list scrolls its next item in.
        if (++m_presses > maxTabs) {
            fail(QStringLiteral("%1 Tab presses and the focus is not there").arg(maxTabs));
            return false;
        }
        sendKey(QStringLiteral("Tab"));
        return false;
    }
    if (step.verb == u"open") {
        const QString arguments = step.rest.mid(first.size()).trimmed();
        const QVariant parsed = arguments.isEmpty() ? QVariant() : QJsonDocument::fromJson(arguments.toUtf8()).toVariant();
        // toNamed is looked up by name at run time; invokeMethod returns false when no method
        // takes these argument types, and the journey fails.
        if (!m_navigator
            || !QMetaObject::invokeMethod(m_navigator, "toNamed", Q_ARG(QString, first), Q_ARG(QVariant, parsed)))
            fail(QStringLiteral("cannot open ") + first);
        return true;
    }
    if (step.verb == u"call") {
        // Split at the last dot, so a type may hold dots itself: "A.B.go" calls go on "A.B". A
        // missing dot or an empty type fails before the caller is asked.
        const qsizetype dot = first.lastIndexOf(u'.');
        log(QStringLiteral("keyboard gap: ") + step.rest);
        if (dot <= 0 || !m_call(first.left(dot), first.mid(dot + 1), step.rest.mid(first.size()).trimmed()))
            fail(QStringLiteral("cannot call ") + first);
        return true;
    }
    // Parsing accepts any verb, so a misspelt one shows up only when its step is reached.
    fail(QStringLiteral("unknown step ") + step.verb);
    return false;
}

bool JourneyScript::sendKey(const QString &name)
{
    const std::optional<KeyStroke> stroke = strokeFor(name);
    if (!stroke) {
        fail(QStringLiteral("unknown key ") + name);
        return false;
    }
    if (!m_window) {
        fail(QStringLiteral("no window"));
        return false;
    }
    qt_handleKeyEvent(m_window, QEvent::KeyPress, stroke->key, stroke->modifiers, stroke->text);
    // The press runs the program's handlers before it returns, and they may destroy the window;
    // the QPointer is then null and the release is left out.
    if (m_window)
        qt_handleKeyEvent(m_window, QEvent::KeyRelease, stroke->key, stroke->modifiers, stroke->text);
    return true;
}

bool JourneyScript::inView(QQuickItem *item, std::optional<QPointF> point) const
{
    // For an item of 200 by 40 the default point is (100, 20), so an item half scrolled out still
    // counts while its centre shows.
    const QPointF at = item->mapToScene(point.value_or(QPointF(item->width() / 2, item->height() / 2)));
    if (!m_window || !QRectF(0, 0, m_window->width(), m_window->height()).contains(at))
        return false;
    // Inside every clipping view around it too.
    for (QQuickItem *clip = item->parentItem(); clip; clip = clip->parentItem()) {
        if (clip->clip() && !clip->mapRectToScene(clip->boundingRect()).contains(at))
            return false;
    }
    return true;
}

void JourneyScript::fail(const QString &why)
{
    // The first failure wins; later ones, such as a toast after a failed step, leave neither a log
    // line nor another exit call.
    if (m_over)
        return;
    m_over = true;
    m_ticker.stop();
    const Step step = m_steps.value(m_index);
    QString focus = QStringLiteral("none");
    if (m_window && m_window->activeFocusItem()) {
        QQuickItem *item = m_window->activeFocusItem();
        focus = QString::fromLatin1(item->metaObject()->className()) + u" \"" + item->objectName() + u'"';
    }
    log(QStringLiteral("fail %1: %2 (step: %3 %4; route %5; focus %6)")
            .arg(step.line)
            .arg(why, step.verb, step.rest, currentRoute(), focus));
    // What the learner could see instead: the named items shown.
    QStringList shown;
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (!item || !item->isVisible() || item->opacity() <= 0)
            return;
        if (!item->objectName().isEmpty()) {
            const QString text = itemText(item).simplified().left(40);
            shown.append(text.isEmpty() ? item->objectName() : item->objectName() + u"=\"" + text + u'"');
        }
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children)
            collect(child);
    };
    collect(m_window ? m_window->contentItem() : nullptr);
    log(QStringLiteral("shown: ") + shown.join(u' '));
    // Deferred to the event loop because fail() can run in the constructor, possibly before the
    // loop has started, when a direct exit() would have no effect.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(3); });
}

void JourneyScript::log(const QString &line) const
{
    // Opened and closed for each line, so what was logged stays in the file if the program crashes
    // later. Appending keeps the lines of earlier runs.
    if (FILE *file = std::fopen(QFile::encodeName(m_logPath).constData(), "a")) {
        std::fprintf(file, "%s\n", line.toUtf8().constData());
        std::fclose(file);
    }
}

bool JourneyScript::focusIsIn(const QString &name, const QString &text) const
{
    // "<outer>/<inner>": the inner one, inside the outer one; the text is the inner one's.
    QStringList path = name.split(u'/');
    bool inner = true;
    // Climbs from the focused item and matches the path from its last part. For "dialog/ok" it
    // must pass an item named ok and then, further up, one named dialog; each item uses up at most
    // one part.
    for (QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr; item && !path.isEmpty();
         item = item->parentItem()) {
        if (named(item, path.constLast()) && (!inner || text.isEmpty() || holdsText(item, text))) {
            path.removeLast();
            inner = false;
        }
    }
    return path.isEmpty();
}

QString JourneyScript::currentRoute() const
{
    return m_navigator ? m_navigator->property("currentRoute").toString() : QString();
}

QQuickItem *JourneyScript::visibleItem(const QString &name, const QString &text) const
{
    QQuickItem *within = m_window ? m_window->contentItem() : nullptr;
    const QStringList path = name.split(u'/');
    // Each part is searched from the item found for the part before, and the text is asked only of
    // the last. The first visible outer item is final: another of the same name is not tried if
    // the inner one is missing in it.
    for (qsizetype i = 0; within && i < path.size(); ++i)
        within = findVisible(within, path.at(i), i + 1 == path.size() ? text : QString());
    return within;
}
