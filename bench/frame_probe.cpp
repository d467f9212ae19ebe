// Preloaded (LD_PRELOAD) into a Qt Quick program to see its frames from the
// outside, so the program itself carries no measurement code.
//
//   QUEYAN_BENCH_FRAME_LOG=<file>     appends "<label> <CLOCK_MONOTONIC ns>": "window"
//                                     at the window's first frame, and the route at
//                                     the first frame swapped after each route
//                                     change (programs with the Navigator singleton)
//   QUEYAN_BENCH_EXIT_AFTER=<label>   quits once that label's frame is logged
//   QUEYAN_BENCH_CALL=<label> <Type>.<method> [<text>]
//                                     after that label's frame, calls the method
//                                     on the registered <Type>, or on the
//                                     Navigator singleton for "Navigator", with
//                                     no arguments or the one text
//                                     ("/home Navigator.toNamed /announcement")
//
// A frame counts for a route only when its scene was synchronised after the
// route changed, so the label never names a frame that still shows the page
// before.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

class FrameProbe : public QObject
{
    Q_OBJECT

public:
    FrameProbe(QString logPath, QString exitAfter, QString call)
        : m_logPath(std::move(logPath))
        , m_exitAfter(std::move(exitAfter))
    {
        const qsizetype space = call.indexOf(u' ');
        if (space > 0) {
            m_callAfter = call.left(space);
            QString target = call.mid(space + 1).trimmed();
            if (const qsizetype argument = target.indexOf(u' '); argument > 0) {
                m_callArgument = target.mid(argument + 1).trimmed();
                target = target.left(argument);
            }
            const qsizetype dot = target.lastIndexOf(u'.');
            if (dot > 0) {
                m_callType = target.left(dot);
                m_callMethod = target.mid(dot + 1);
            }
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_window) {
            if (auto *window = qobject_cast<QQuickWindow *>(watched))
                attach(window);
        }
        return false;
    }

public Q_SLOTS:
    void onRouteChanged()
    {
        const QString route = m_navigator ? m_navigator->property("currentRoute").toString() : QString();
        if (route.isEmpty() || route == m_lastRoute)
            return;
        m_lastRoute = route;
        QMutexLocker lock(&m_mutex);
        m_pending = route;
        m_synced.clear();
    }

private:
    void attach(QQuickWindow *window)
    {
        m_window = window;
        // Direct: both are emitted on the render thread in the threaded loop.
        connect(window, &QQuickWindow::afterSynchronizing, this, [this] {
            QMutexLocker lock(&m_mutex);
            if (!m_pending.isEmpty()) {
                m_synced = m_pending;
                m_pending.clear();
            }
        }, Qt::DirectConnection);
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            const qint64 now = monotonicNs();
            QStringList labels;
            {
                QMutexLocker lock(&m_mutex);
                if (!m_swapped)
                    labels << QStringLiteral("window");
                m_swapped = true;
                if (!m_synced.isEmpty() && m_synced != u"window")
                    labels << m_synced;
                m_synced.clear();
            }
            for (const QString &label : std::as_const(labels))
                QMetaObject::invokeMethod(this, [this, label, now] { logged(label, now); }, Qt::QueuedConnection);
        }, Qt::DirectConnection);

        if (QQmlEngine *engine = qmlEngine(window)) {
            const int navigatorType = qmlTypeId("Queyan.Framework", 1, 0, "Navigator");
            if (navigatorType >= 0)
                m_navigator = engine->singletonInstance<QObject *>(navigatorType);
            const int registryType = qmlTypeId("Queyan.Framework", 1, 0, "Registry");
            if (registryType >= 0)
                m_registry = engine->singletonInstance<QObject *>(registryType);
        }
        if (m_navigator) {
            connect(m_navigator, SIGNAL(routeChanged()), this, SLOT(onRouteChanged()));
            onRouteChanged();
        }
    }

    void logged(const QString &label, qint64 ns)
    {
        if (FILE *file = std::fopen(QFile::encodeName(m_logPath).constData(), "a")) {
            std::fprintf(file, "%s %lld\n", label.toUtf8().constData(), static_cast<long long>(ns));
            std::fclose(file);
        }
        if (label == m_callAfter && m_registry)
            callRegistered();
        if (label == m_exitAfter)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

    void callRegistered()
    {
        QObject *target = nullptr;
        if (m_callType == u"Navigator")
            target = m_navigator;
        else
            QMetaObject::invokeMethod(m_registry, "find", Q_RETURN_ARG(QObject *, target), Q_ARG(QString, m_callType),
                                      Q_ARG(QString, QString()));
        const QByteArray method = m_callMethod.toLatin1();
        const bool called = target
                            && (m_callArgument.isEmpty()
                                    ? QMetaObject::invokeMethod(target, method.constData())
                                    : QMetaObject::invokeMethod(target, method.constData(), Q_ARG(QString, m_callArgument)));
        if (!called)
            std::fprintf(stderr, "frame probe: cannot call %s.%s\n", qPrintable(m_callType), qPrintable(m_callMethod));
    }

    const QString m_logPath;
    const QString m_exitAfter;
    QString m_callAfter;
    QString m_callType;
    QString m_callMethod;
    QString m_callArgument;
    QPointer<QQuickWindow> m_window;
    QPointer<QObject> m_navigator;
    QPointer<QObject> m_registry;
    QString m_lastRoute;
    QMutex m_mutex;
    QString m_pending; // route changed, scene not yet synchronised
    QString m_synced;  // synchronised, frame not yet swapped
    bool m_swapped = false;
};

void installProbe()
{
    const QString log = qEnvironmentVariable("QUEYAN_BENCH_FRAME_LOG");
    if (log.isEmpty())
        return;
    auto *probe = new FrameProbe(log, qEnvironmentVariable("QUEYAN_BENCH_EXIT_AFTER"),
                                 qEnvironmentVariable("QUEYAN_BENCH_CALL"));
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

#include "frame_probe.moc"
