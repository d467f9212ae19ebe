// Preloaded (LD_PRELOAD) into a Qt Quick program to see its frames from the
// outside, so the program itself carries no measurement code.
//
//   QUEYAN_BENCH_FRAME_LOG=<file>     appends "<label> <CLOCK_MONOTONIC ns>": "window"
//                                     at the window's first frame, and the route at
//                                     the first frame swapped after each route
//                                     change (programs with the Navigator singleton)
//   QUEYAN_BENCH_EXIT_AFTER=<label>   quits once that label's frame is logged
//   QUEYAN_BENCH_CALL=<label> <Type>.<method> [argument][;<label> …]
//                                     after that label's frame, calls the method
//                                     on the registered <Type>, else on the QML
//                                     singleton <Type> of Queyan.Framework, a
//                                     domain or the word books
//                                     ("Navigator.toNamed /about"),
//                                     with the text argument when one is given,
//                                     and logs "call" at that moment
//   QUEYAN_BENCH_PARTS_AT=<label>     logs "mem:0:<part> <kB>" (as the tour does) at
//                                     that label's frame
//   QUEYAN_BENCH_CAPTURE=<folder>     a second after the frame of QUEYAN_BENCH_CAPTURE_AT,
//                                     writes what the same-frame program
//                                     (same_frame.cpp) draws: frame.png, the window
//                                     without its texts, and frame.json, the
//                                     window's size and each shown text with its
//                                     place, font and colour; then logs "captured"
//   QUEYAN_BENCH_ITEM=<objectName>    logs "item:<objectName>" at the first frame
//                                     that shows a visible item of that name
//   QUEYAN_BENCH_TOUR=<file>          once the home stands, opens each route named
//                                     in the file (one a line) and goes back,
//                                     QUEYAN_BENCH_TOUR_ROUNDS times (3); per visit
//                                     "push:<round>:<route>" when it asks and
//                                     "open:<round>:<route>" at the route's first
//                                     frame (ns), then, back on the home and
//                                     after one more frame,
//                                     "rss:<round>:<route>" (kB) and
//                                     "registry:<round>:<route>" (registrations),
//                                     "kept:<round>:<route>:<key>" for each one
//                                     the home did not have; "tour-done" at the end;
//                                     before the tour and after each round also
//                                     "mem:<round>:<part> <kB>", what the resident
//                                     memory is made of (memoryParts below), and
//                                     after the last round what letting go of
//                                     the allocator's free memory and of the
//                                     engine's unused components gives back
//
// A frame counts for a route (or an item) only when its scene was synchronised
// after the route changed (or the item appeared), so the label never names a
// frame that still shows the page before.
//
// With QUEYAN_JOURNEY=<script> it runs a journey's steps in the program (keys
// sent to the window, waits for routes and items; journey_script.h).
//
// With each label it logs "webengine@<label> 0|1": whether a web engine library
// is mapped into the process (/proc/self/maps) when the label is logged, and
// "mapped@<label>:<group> 0|1" for each group of libraries that only some
// pages need (libraryGroups).
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>

#include <QRegularExpression>

#include "journey_script.h"

#include <malloc.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

// The libraries that only some pages need, by group, and the names that
// give them away in /proc/self/maps: the web pages' engine, the media
// backend that plays and records (Qt's multimedia plugins and what they
// load), the platform's speech engine.
struct LibraryGroup
{
    const char *name;
    std::initializer_list<const char *> marks;
};
const LibraryGroup libraryGroups[] = {
    {"web_engine", {"libQt6WebEngine"}},
    {"media_backend", {"mediaplugin", "libgst", "libavcodec", "libavformat", "libswresample"}},
    {"speech_engine", {"libqtexttospeech_", "libspeechd"}},
};

std::map<std::string, bool> mappedGroups()
{
    std::map<std::string, bool> mapped;
    QFile maps(QStringLiteral("/proc/self/maps"));
    const QByteArray text = maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    for (const LibraryGroup &group : libraryGroups) {
        bool found = false;
        for (const char *mark : group.marks)
            found = found || text.contains(mark);
        mapped[group.name] = found;
    }
    return mapped;
}

// A memory figure of the process in kB: "VmHWM" (peak resident so far),
// "VmRSS" (resident now).
long long statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The allocator's figures split between its main arena (the one the main
// thread allocates from) and the arenas of other threads, which keep their
// own free lists: what each took from the system and what of it is free.
void addArenaParts(std::map<std::string, long long> &parts)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    if (!stream)
        return;
    malloc_info(0, stream);
    std::fclose(stream);
    const QByteArray xml(text, qsizetype(size));
    std::free(text);
    // "<heap nr="N">" … "</heap>": its free blocks ("<total type=... size=">)
    // and what it holds ("<system type="current" size=">).
    static const QRegularExpression heap(QStringLiteral("<heap nr=\"(\\d+)\">(.*?)</heap>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression freeBlocks(QStringLiteral("<total type=\"(?:fast|rest)\" count=\"\\d+\" size=\"(\\d+)\"/>"));
    static const QRegularExpression held(QStringLiteral("<system type=\"current\" size=\"(\\d+)\"/>"));
    long long arenas = 0;
    for (auto match = heap.globalMatch(QString::fromUtf8(xml)); match.hasNext();) {
        const QRegularExpressionMatch one = match.next();
        const std::string which = one.captured(1) == u"0" ? "malloc: main arena" : "malloc: other arenas";
        arenas += one.captured(1) != u"0";
        long long freeBytes = 0;
        for (auto block = freeBlocks.globalMatch(one.captured(2)); block.hasNext();)
            freeBytes += block.next().captured(1).toLongLong();
        parts[which + ", held"] += held.match(one.captured(2)).captured(1).toLongLong() / 1024;
        parts[which + ", free"] += freeBytes / 1024;
    }
    parts["malloc: other arenas kept"] = arenas;
}

// The resident memory by what it holds, kB, from /proc/self/smaps: the
// allocator's main heap, other anonymous memory (threads' heaps, a web
// engine's own allocator), the JavaScript engine's heap and compiled code, the program's file, Qt's and
// the web engine's libraries, other libraries, fonts and other files.
std::map<std::string, long long> memoryParts(std::map<std::string, long long> *files = nullptr)
{
    std::map<std::string, long long> parts;
    std::string file;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return parts;
    const QString program = QCoreApplication::applicationFilePath();
    std::string part = "anonymous";
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.value(0).contains('-') && !fields.value(0).endsWith(':')) { // "<from>-<to> perms offset dev inode path"
            const QString path = fields.size() > 5 ? QString::fromUtf8(fields.mid(5).join(' ')) : QString();
            file = path.startsWith(u'/') ? path.section(u'/', -1).toStdString() : std::string();
            if (path.isEmpty())
                part = "anonymous";
            else if (path == u"[heap]")
                part = "main heap";
            else if (path.startsWith(u"[stack"))
                part = "stacks";
            else if (path.startsWith(u'['))
                part = "kernel";
            else if (path == program)
                part = "program file";
            else if (path.startsWith(u"/memfd:JSGCHeap"))
                part = "JavaScript heap";
            else if (path.startsWith(u"/memfd:JITCode"))
                part = "JavaScript compiled code";
            else if (path.contains(u"libQt6WebEngine"))
                part = "web engine libraries";
            else if (path.contains(u"libQt6"))
                part = "Qt libraries";
            else if (path.contains(u".so"))
                part = "other libraries";
            else if (path.contains(QRegularExpression(QStringLiteral("\\.(ttf|otf|ttc)$"), QRegularExpression::CaseInsensitiveOption)))
                part = "fonts";
            else
                part = "other files";
            continue;
        }
        // The private memory is what only the program can give back: its
        // anonymous pages (heaps, stacks, copied pages of files) and the
        // JavaScript engine's memory files. Not "Private_Dirty": a file's
        // pages still waiting to be written to disk (a program just linked)
        // count as dirty there, though the system drops them once written.
        if (line.startsWith("Anonymous:"))
            parts["resident, dirty"] += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
        if (line.startsWith("Rss:")) {
            const long long kb = line.mid(4).trimmed().split(' ').value(0).toLongLong();
            parts[part] += kb;
            if (part == "JavaScript heap" || part == "JavaScript compiled code")
                parts["resident, dirty"] += kb;
            if (files && !file.empty())
                (*files)[file] += kb;
        }
    }
    long long total = 0;
    for (const auto &[name, kb] : parts)
        total += name.rfind("resident", 0) == 0 ? 0 : kb;
    parts["resident"] = total;
    // Clean pages are copies of files that the system drops under pressure and reads again.
    parts["resident, clean"] = total - parts["resident, dirty"];
    const struct mallinfo2 info = mallinfo2();
    parts["malloc: in use"] = static_cast<long long>(info.uordblks / 1024);
    parts["malloc: free, held"] = static_cast<long long>(info.fordblks / 1024);
    parts["malloc: mapped blocks"] = static_cast<long long>(info.hblkhd / 1024);
    addArenaParts(parts);
    return parts;
}

QQuickItem *findVisibleItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisibleItem(child, name))
            return found;
    }
    return nullptr;
}

class FrameProbe : public QObject
{
    Q_OBJECT

    struct Call
    {
        QString after; // the label whose frame starts it
        QString type;
        QString method;
        QString argument;
        bool done = false;
    };

public:
    FrameProbe(QString logPath, QString exitAfter, QString call, QString item, QString tour)
        : m_logPath(std::move(logPath))
        , m_exitAfter(std::move(exitAfter))
        , m_item(std::move(item))
    {
        if (!tour.isEmpty()) {
            QFile file(tour);
            if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                // "<route>[ <arguments as JSON>]"
                for (const QByteArray &line : file.readAll().split('\n')) {
                    const QByteArray text = line.trimmed();
                    if (text.isEmpty())
                        continue;
                    const qsizetype space = text.indexOf(' ');
                    m_tour.append(QString::fromUtf8(space < 0 ? text : text.left(space)));
                    m_tourArguments.append(space < 0 ? QVariant() : QJsonDocument::fromJson(text.mid(space + 1)).toVariant());
                }
            } else {
                std::fprintf(stderr, "frame probe: cannot read the tour %s\n", qPrintable(tour));
            }
            m_tourRounds = qEnvironmentVariableIntValue("QUEYAN_BENCH_TOUR_ROUNDS");
            if (m_tourRounds <= 0)
                m_tourRounds = 3;
        }
        for (const QString &one : call.split(u';', Qt::SkipEmptyParts)) {
            const QString text = one.trimmed();
            const qsizetype space = text.indexOf(u' ');
            if (space <= 0)
                continue;
            Call parsed;
            parsed.after = text.left(space);
            QString target = text.mid(space + 1).trimmed();
            const qsizetype argument = target.indexOf(u' ');
            if (argument > 0) {
                parsed.argument = target.mid(argument + 1).trimmed();
                target = target.left(argument);
            }
            const qsizetype dot = target.lastIndexOf(u'.');
            if (dot > 0) {
                parsed.type = target.left(dot);
                parsed.method = target.mid(dot + 1);
                m_calls.append(parsed);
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
        pend(route);
    }

private:
    void pend(const QString &label)
    {
        QMutexLocker lock(&m_mutex);
        m_pending = label;
        m_synced.clear();
    }

    void attach(QQuickWindow *window)
    {
        m_window = window;
        if (!m_item.isEmpty()) {
            // On the interface thread, before each frame's scene is synchronised.
            connect(window, &QQuickWindow::afterAnimating, this, [this] {
                if (m_itemSeen || !findVisibleItem(m_window->contentItem(), m_item))
                    return;
                m_itemSeen = true;
                pend(u"item:" + m_item);
            });
        }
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
            // Read here, not when the label is logged: work started by this
            // frame must not count towards it.
            const long long peakKb = statusKb(QByteArrayLiteral("VmHWM"));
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
                QMetaObject::invokeMethod(this, [this, label, now, peakKb] { logged(label, now, peakKb); },
                                          Qt::QueuedConnection);
        }, Qt::DirectConnection);

        if (QQmlEngine *engine = qmlEngine(window)) {
            const int navigatorType = qmlTypeId("Queyan.Framework", 1, 0, "Navigator");
            if (navigatorType >= 0)
                m_navigator = engine->singletonInstance<QObject *>(navigatorType);
            const int registryType = qmlTypeId("Queyan.Framework", 1, 0, "Registry");
            if (registryType >= 0)
                m_registry = engine->singletonInstance<QObject *>(registryType);
            m_engine = engine;
        }
        if (m_navigator) {
            connect(m_navigator, SIGNAL(routeChanged()), this, SLOT(onRouteChanged()));
            onRouteChanged();
        }
        if (const QString journey = qEnvironmentVariable("QUEYAN_JOURNEY"); !journey.isEmpty()) {
            QObject *notices = nullptr;
            if (QQmlEngine *engine = qmlEngine(window); engine) {
                const int noticeType = qmlTypeId("Queyan.Framework", 1, 0, "NoticeCenter");
                if (noticeType >= 0)
                    notices = engine->singletonInstance<QObject *>(noticeType);
            }
            new JourneyScript(journey, qEnvironmentVariable("QUEYAN_JOURNEY_LOG"), window, m_navigator, notices,
                              [this](const QString &type, const QString &method, const QString &argument) {
                                  return callRegistered(Call{{}, type, method, argument});
                              },
                              this);
        }
    }

    void logged(const QString &label, qint64 ns, long long peakKb = -1)
    {
        if (FILE *file = std::fopen(QFile::encodeName(m_logPath).constData(), "a")) {
            const QByteArray name = label.toUtf8();
            std::fprintf(file, "%s %lld\nwebengine@%s %d\n", name.constData(), static_cast<long long>(ns),
                         name.constData(), webEngineMapped() ? 1 : 0);
            for (const auto &[group, mapped] : mappedGroups())
                std::fprintf(file, "mapped@%s:%s %d\n", name.constData(), group.c_str(), mapped ? 1 : 0);
            if (peakKb >= 0)
                std::fprintf(file, "peak@%s %lld\n", name.constData(), peakKb);
            std::fclose(file);
        }
        for (Call &call : m_calls) {
            if (call.done || label != call.after || !m_registry)
                continue;
            call.done = true;
            const qint64 called = monotonicNs();
            callRegistered(call);
            logged(QStringLiteral("call"), called);
        }
        if (label == m_partsAt)
            logMemoryParts(0, false);
        if (label == m_captureAt && !m_captureFolder.isEmpty()) {
            // The route's first frame may still show the page before it
            // fading out: the page is captured once its way in is over.
            QTimer::singleShot(1000, this, [this] {
                captureFrame();
                logged(QStringLiteral("captured"), monotonicNs());
            });
        }
        if (label == m_exitAfter)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        if (!m_tour.isEmpty() && label.startsWith(u'/'))
            tourFrame(label, ns);
    }

    void logValue(const QString &label, long long value)
    {
        if (FILE *file = std::fopen(QFile::encodeName(m_logPath).constData(), "a")) {
            std::fprintf(file, "%s %lld\n", label.toUtf8().constData(), value);
            std::fclose(file);
        }
    }

    QString visit() const
    {
        return QString::number(m_round) + u':' + (m_index < m_tour.size() ? m_tour.at(m_index) : QString());
    }

    QStringList registryKeys() const
    {
        QStringList keys;
        if (m_registry)
            QMetaObject::invokeMethod(m_registry, "keys", Q_RETURN_ARG(QStringList, keys));
        return keys;
    }

    // A route's frame during the tour: the home's first one starts it; a
    // visited page's first one is its open time; the home's next one, its way back.
    void tourFrame(const QString &route, qint64 ns)
    {
        const bool home = route == u"/home";
        switch (m_tourState) {
        case TourState::WaitingForHome:
            if (!home)
                return;
            m_tourState = TourState::Settling;
            // The home's own loading and the preloading after the splash end first.
            QTimer::singleShot(3000, this, [this] { afterNextFrame([this] { measureHome(); }); });
            return;
        case TourState::Opening:
            if (home)
                return;
            m_tourState = TourState::Shown;
            logValue(u"open:" + visit(), ns);
            // The page's own first loads, then back.
            QTimer::singleShot(500, this, [this] { goBack(0); });
            return;
        case TourState::Returning:
            if (!home)
                return;
            m_tourState = TourState::Settling;
            QTimer::singleShot(800, this, [this] { afterNextFrame([this] { measureVisit(); }); });
            return;
        case TourState::Settling:
        case TourState::Shown:
        case TourState::Done:
            return;
        }
    }

    // Runs `then` once a frame asked for now has been shown: the scene graph
    // lets go of a closed page's textures and layers at its next sync, which
    // a still home would not run by itself until the next page opens.
    void afterNextFrame(std::function<void()> then)
    {
        if (!m_window) {
            then();
            return;
        }
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(m_window, &QQuickWindow::frameSwapped, this, [connection, then] {
            QObject::disconnect(*connection);
            then();
        }, Qt::QueuedConnection);
        m_window->update();
    }

    // Memory after what the closed page left for later is gone.
    long long settledResidentKb()
    {
        if (m_engine)
            m_engine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return statusKb(QByteArrayLiteral("VmRSS"));
    }

    void logMemoryParts(int round, bool last)
    {
        const QString prefix = u"mem:" + QString::number(round) + u':';
        std::map<std::string, long long> files;
        for (const auto &[part, kb] : memoryParts(&files))
            logValue(prefix + QString::fromStdString(part).replace(u' ', u'_'), kb);
        // The files behind the parts, the larger ones.
        for (const auto &[file, kb] : files) {
            if (kb >= 512)
                logValue(u"memfile:" + QString::number(round) + u':' + QString::fromStdString(file).replace(u' ', u'_'), kb);
        }
        if (!last)
            return;
        malloc_trim(0);
        logValue(prefix + u"resident_after_malloc_trim", statusKb(QByteArrayLiteral("VmRSS")));
        if (m_engine) {
            m_engine->trimComponentCache();
            m_engine->collectGarbage();
            malloc_trim(0);
            logValue(prefix + u"resident_after_component_trim", statusKb(QByteArrayLiteral("VmRSS")));
        }
        if (m_engine && m_window) {
            // What the pages' components cost while something keeps them: all
            // of them let go (the program makes them again when asked).
            const QList<QQmlComponent *> components = m_window->findChildren<QQmlComponent *>();
            logValue(prefix + u"components_kept", components.size());
            qDeleteAll(components);
            m_engine->collectGarbage();
            m_engine->trimComponentCache();
            malloc_trim(0);
            logValue(prefix + u"resident_after_components_released", statusKb(QByteArrayLiteral("VmRSS")));
        }
    }

    // The frame split into its texts and the rest: the rest is grabbed with
    // the texts made transparent (which moves nothing), so the same-frame
    // program draws each text once, in the face the program drew it with.
    void captureFrame()
    {
        if (!m_window)
            return;
        QJsonArray texts;
        QList<QQuickItem *> hidden;
        collectTexts(m_window->contentItem(), 1.0, texts, hidden);
        QJsonObject substitutions;
        for (const QJsonValue &text : std::as_const(texts)) {
            for (const QJsonValue &family : text[u"font"][u"families"].toArray()) {
                const QStringList others = QFont::substitutes(family.toString());
                if (!others.isEmpty())
                    substitutions.insert(family.toString(), QJsonArray::fromStringList(others));
            }
        }
        QList<qreal> opacities;
        for (QQuickItem *item : std::as_const(hidden)) {
            opacities.append(item->opacity());
            item->setOpacity(0);
        }
        const QImage picture = m_window->grabWindow();
        for (qsizetype i = 0; i < hidden.size(); ++i)
            hidden.at(i)->setOpacity(opacities.at(i));
        const QDir folder(m_captureFolder);
        QFile json(folder.filePath(QStringLiteral("frame.json")));
        const bool written = picture.save(folder.filePath(QStringLiteral("frame.png")))
                             && json.open(QIODevice::WriteOnly)
                             && json.write(QJsonDocument(QJsonObject{
                                                             {QStringLiteral("width"), m_window->width()},
                                                             {QStringLiteral("height"), m_window->height()},
                                                             {QStringLiteral("color"), m_window->color().name(QColor::HexArgb)},
                                                             {QStringLiteral("substitutions"), substitutions},
                                                             {QStringLiteral("texts"), texts},
                                                         })
                                               .toJson())
                                    > 0;
        if (!written)
            std::fprintf(stderr, "frame probe: cannot write the frame to %s\n", qPrintable(m_captureFolder));
    }

    // Shown texts: Text, Label, a field's text or placeholder.
    void collectTexts(QQuickItem *item, qreal opacity, QJsonArray &texts, QList<QQuickItem *> &hidden)
    {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        opacity *= item->opacity();
        const bool text = item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        const QString shown = text ? item->property("text").toString() : QString();
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (!shown.isEmpty() && box.intersects(QRectF(0, 0, m_window->width(), m_window->height()))
            && item->rotation() == 0 && item->scale() == 1) {
            const QFont font = item->property("font").value<QFont>();
            QJsonObject one{
                {QStringLiteral("text"), shown},
                {QStringLiteral("x"), box.x()},
                {QStringLiteral("y"), box.y()},
                {QStringLiteral("width"), box.width()},
                {QStringLiteral("height"), box.height()},
                {QStringLiteral("opacity"), opacity},
                {QStringLiteral("color"), item->property("color").value<QColor>().name(QColor::HexArgb)},
                {QStringLiteral("font"), QJsonObject{
                                 {QStringLiteral("families"), QJsonArray::fromStringList(font.families())},
                                 {QStringLiteral("pixelSize"), font.pixelSize()},
                                 {QStringLiteral("pointSize"), font.pointSizeF()},
                                 {QStringLiteral("weight"), int(font.weight())},
                                 {QStringLiteral("italic"), font.italic()},
                                 {QStringLiteral("letterSpacing"), font.letterSpacing()},
                             }},
            };
            // The layout of the text within its box, as the item has it.
            for (const char *name : {"horizontalAlignment", "verticalAlignment", "wrapMode", "elide", "maximumLineCount",
                                     "lineHeight", "lineHeightMode", "textFormat", "leftPadding", "rightPadding",
                                     "topPadding", "bottomPadding"}) {
                const QVariant value = item->property(name);
                if (value.isValid())
                    one.insert(QLatin1String(name), value.toDouble());
            }
            texts.append(one);
            hidden.append(item);
        }
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children)
            collectTexts(child, opacity, texts, hidden);
    }

    void measureHome()
    {
        m_homeKeys = registryKeys();
        logValue(QStringLiteral("rss:0:/home"), settledResidentKb());
        logMemoryParts(0, false);
        logValue(QStringLiteral("registry:0:/home"), m_homeKeys.size());
        m_round = 1;
        m_index = 0;
        openNext();
    }

    void measureVisit()
    {
        const QStringList keys = registryKeys();
        logValue(u"rss:" + visit(), settledResidentKb());
        logValue(u"registry:" + visit(), keys.size());
        for (const QString &key : keys) {
            if (!m_homeKeys.contains(key))
                logValue(u"kept:" + visit() + u':' + QString(key).replace(u' ', u'_'), 0);
        }
        if (++m_index == m_tour.size()) {
            m_index = 0;
            logMemoryParts(m_round, m_round == m_tourRounds);
            if (++m_round > m_tourRounds) {
                m_tourState = TourState::Done;
                logged(QStringLiteral("tour-done"), monotonicNs());
                return;
            }
        }
        openNext();
    }

    void openNext()
    {
        m_tourState = TourState::Opening;
        const QString route = m_tour.at(m_index);
        const int visitNumber = ++m_visits;
        logValue(u"push:" + visit(), monotonicNs());
        if (!m_navigator
            || !QMetaObject::invokeMethod(m_navigator, "toNamed", Q_ARG(QString, route),
                                          Q_ARG(QVariant, m_tourArguments.at(m_index))))
            std::fprintf(stderr, "frame probe: cannot open %s\n", qPrintable(route));
        // A page that never shows its frame still leaves the tour going.
        QTimer::singleShot(10'000, this, [this, visitNumber] {
            if (m_visits != visitNumber || m_tourState != TourState::Opening)
                return;
            logValue(u"timeout:" + visit(), 0);
            goBack(0);
        });
    }

    // Back to the home: dialogs the page opened close first, so it may take
    // more than one step.
    void goBack(int attempt)
    {
        if (m_navigator && m_navigator->property("currentRoute").toString() == u"/home") {
            if (m_tourState != TourState::Settling) {
                m_tourState = TourState::Settling;
                QTimer::singleShot(800, this, [this] { afterNextFrame([this] { measureVisit(); }); });
            }
            return;
        }
        m_tourState = TourState::Returning;
        if (attempt == 5) {
            logValue(u"stuck:" + visit(), 0);
            QMetaObject::invokeMethod(m_navigator, "offAllNamed", Q_ARG(QString, QStringLiteral("/home")));
            return;
        }
        QMetaObject::invokeMethod(m_navigator, "back");
        QTimer::singleShot(1500, this, [this, attempt] {
            if (m_tourState == TourState::Returning)
                goBack(attempt + 1);
        });
    }

    QObject *singleton(const QString &type) const
    {
        for (const char *module :
             {"Queyan.Framework", "Queyan.Domain.Dictionary", "Queyan.Domain.Learning", "Queyan.Vocabulary"}) {
            const int id = m_engine ? qmlTypeId(module, 1, 0, type.toLatin1().constData()) : -1;
            if (id >= 0)
                return m_engine->singletonInstance<QObject *>(id);
        }
        return nullptr;
    }

    bool callRegistered(const Call &call)
    {
        QObject *target = nullptr;
        QMetaObject::invokeMethod(m_registry, "find", Q_RETURN_ARG(QObject *, target), Q_ARG(QString, call.type),
                                  Q_ARG(QString, QString()));
        if (!target)
            target = singleton(call.type);
        const QByteArray method = call.method.toLatin1();
        const bool called = target
                            && (call.argument.isEmpty()
                                    ? QMetaObject::invokeMethod(target, method.constData())
                                    : QMetaObject::invokeMethod(target, method.constData(), Q_ARG(QString, call.argument)));
        if (!called)
            std::fprintf(stderr, "frame probe: cannot call %s.%s\n", qPrintable(call.type), qPrintable(call.method));
        return called;
    }

    const QString m_logPath;
    const QString m_exitAfter;
    const QString m_partsAt = qEnvironmentVariable("QUEYAN_BENCH_PARTS_AT");
    const QString m_captureAt = qEnvironmentVariable("QUEYAN_BENCH_CAPTURE_AT");
    const QString m_captureFolder = qEnvironmentVariable("QUEYAN_BENCH_CAPTURE");
    const QString m_item;
    bool m_itemSeen = false;
    QList<Call> m_calls;
    QPointer<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QPointer<QObject> m_navigator;
    QPointer<QObject> m_registry;
    QString m_lastRoute;
    enum class TourState { WaitingForHome, Settling, Opening, Shown, Returning, Done };
    QStringList m_tour;
    QVariantList m_tourArguments;
    int m_tourRounds = 3;
    TourState m_tourState = TourState::WaitingForHome;
    int m_round = 0;
    int m_index = 0;
    int m_visits = 0;
    QStringList m_homeKeys;
    QMutex m_mutex;
    QString m_pending; // route changed, scene not yet synchronised
    QString m_synced;  // synchronised, frame not yet swapped
    bool m_swapped = false;
};

void installProbe()
{
    const QString log = qEnvironmentVariable("QUEYAN_BENCH_FRAME_LOG");
    if (log.isEmpty() && qEnvironmentVariable("QUEYAN_JOURNEY").isEmpty())
        return;
    auto *probe = new FrameProbe(log, qEnvironmentVariable("QUEYAN_BENCH_EXIT_AFTER"),
                                 qEnvironmentVariable("QUEYAN_BENCH_CALL"), qEnvironmentVariable("QUEYAN_BENCH_ITEM"),
                                 qEnvironmentVariable("QUEYAN_BENCH_TOUR"));
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

// The probe is for this program only: the helpers it starts (the speech
// server, the media plugin scanner, the web engine's processes) must not
// load it, nor a sanitizer runtime preloaded beside it, which hangs them.
__attribute__((constructor)) static void keepProbeToThisProgram()
{
    unsetenv("LD_PRELOAD");
}

#include "frame_probe.moc"
