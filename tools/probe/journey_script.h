#pragma once

// A journey run inside the program by the frame probe: a script of steps
// that a learner would take, by keyboard, each with its own time limit.
//
//   QUEYAN_JOURNEY=<script>      the steps, one a line ('#' starts a comment)
//   QUEYAN_JOURNEY_LOG=<file>    what happened, one line a step
//
// Steps (a trailing "~<seconds>" sets that step's time limit; 30 s unless given;
// an objectName ending in '*' stands for every name it begins, one beginning
// with '*' for every name it ends, and
// "<outer>/<inner>" for the inner one inside the outer one):
//   route <name>[*]              the navigator shows that route (a prefix with '*')
//   open <route> [<JSON>]        the navigator pushes the route with those arguments
//   item <objectName> [<text>]   a visible item of that name (whose text holds <text>)
//   gone <objectName>            no visible item of that name
//   changes <objectName> [or <other>]
//                                that item's text is no longer what it was when
//                                the step began, or the item is gone (or the
//                                other item shows)
//   key <key> [<key> …]          key presses sent to the window: Tab, Backtab,
//                                Return, Space, Escape, Left, Right, Up, Down,
//                                Backspace, a letter or a digit
//   tabto <objectName> [<text>]  Tab, again, until that item (or one inside it)
//                                has the keyboard focus (at most 60 presses);
//                                with a text, an item of that name holding it
//   focused <objectName>         that item (or one inside it) has the focus
//   type <text>                  each character typed as a key press
//   press <key> until|inview|focus <objectName> [<text>]
//                                that key, again each second, until the item
//                                shows (or shows in view: in the window and in
//                                every clipping view around it; or has the focus)
//   call <Type>.<method> [<arg>] calls it as QUEYAN_BENCH_CALL does: a step that
//                                no key can take (logged as a keyboard gap)
//   repeat <n> until <objectName> [<text>]
//     …
//   end                          the steps between, again, until the item shows
//                                (looked for before each round; at most n rounds)
//   if <objectName> [<text>]
//     …
//   end                          the steps between, when that item shows
//   toast <kind> <text>          a toast of that kind holding that text came (since
//                                the step before); an error toast that this step
//                                or the one before it names is the page's answer
//                                and fails nothing
//   pause <ms>                   lets an animation end before the next key
//   allow <kind> <text>          not a step: toasts of that kind holding that text,
//                                wherever they come, are the page's answer to
//                                a learner's choice (a wrong answer) and fail nothing
//   posted <path> [<text>]       read by the runner after the run, not here: the
//                                server got a request of that path (any method)
//                                whose body or query holds the text
//
// An error toast at any time fails the journey, as a failed step does: the
// probe logs "fail <line>: <why>" with the route and the focused item, and
// the program ends with status 3. At the end it logs "done" and quits.

#include <QElapsedTimer>
#include <QPointF>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QQuickItem;
class QQuickWindow;

class JourneyScript : public QObject
{
    Q_OBJECT

public:
    // Calls <Type>.<method> with an optional text argument; false when it cannot.
    using Caller = std::function<bool(const QString &type, const QString &method, const QString &argument)>;

    JourneyScript(const QString &scriptPath, const QString &logPath, QQuickWindow *window, QObject *navigator,
                  QObject *notices, Caller caller, QObject *parent);

public Q_SLOTS:
    void onToast(const QVariantMap &toast);

private:
    struct Step
    {
        int line = 0;
        QString verb;
        QStringList words;
        QString rest; // everything after the verb
        int limitMs = 30'000;
        qsizetype partner = -1; // repeat, if: its end; end: its repeat or if
        int rounds = 0;         // repeat: the rounds begun so far
    };

    void tick();
    // True once the step is done; a step that cannot be done fails the journey.
    bool run(const Step &step);
    void next();
    void fail(const QString &why);
    void log(const QString &line) const;
    QString currentRoute() const;
    QQuickItem *visibleItem(const QString &name, const QString &text = {}) const;
    bool sendKey(const QString &name);
    bool focusIsIn(const QString &name, const QString &text = {}) const;
    // Its point (its centre unless given) lies in the window and in every
    // clipping view around it.
    bool inView(QQuickItem *item, std::optional<QPointF> point = std::nullopt) const;
    bool expects(qsizetype index, const QString &kind, const QString &text) const;

    QList<Step> m_steps;
    const QString m_logPath;
    QPointer<QQuickWindow> m_window;
    QPointer<QObject> m_navigator;
    Caller m_call;
    qsizetype m_index = -1;
    QElapsedTimer m_stepClock;
    qint64 m_lastPressMs = -1;
    int m_presses = 0;
    std::optional<QString> m_textAtStart;
    QList<QPair<QString, QString>> m_allowed; // kind, text
    QList<QPair<QString, QString>> m_toasts; // kind, title and message; since the step before
    QTimer m_ticker;
    bool m_over = false;
};
