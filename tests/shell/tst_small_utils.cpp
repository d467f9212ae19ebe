/*
 * Tests a handful of small helpers: host prefixing, sharing files and text, the store listing, the
 * image cache, and the shipped pictures and fonts. Before each data row init() replaces the
 * desktop with a recording one, writes scratch files and builds the window fixture, and cleanup()
 * takes these down again. A share test starts the asynchronous call, waits for the dialog, ends it
 * through answer() or the navigation, and only then compares the result, the callbacks and what
 * the desktop recorded. The asset and font tests need no dialog and compare the resources with
 * fixed expectations.
 */
#include "base/api.h"
#include "base/app_utils.h"
#include "design/material_icons.h"
#include "framework/navigation.h"
#include "modules/splash/brand_name_painter.h"
#include "navigation_fixture.h"
#include "platform/app_fonts.h"
#include "platform/share_platform.h"
#include "test_support.h"
#include "widgets/app_review_utils.h"
#include "widgets/asset_urls.h"
#include "widgets/optimized_image_cache.h"
#include "widgets/share_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Shared = Awaited<std::optional<ShareResult>>;

// Whether `text` drawn in black with `font` on white comes out in colour.
bool drawsInColour(const QString &text, const QFont &font)
{
    QImage image(120, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter has its own block so that its destructor finishes the drawing before the
        // pixels are read below.
        QPainter painter(&image);
        // The size goes on a copy because the argument is const. Pixels rather than points keep
        // the glyphs equally large whatever the screen's resolution.
        QFont sized = font;
        sized.setPixelSize(32);
        painter.setFont(sized);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, text);
    }
    // White, black and the greys between them have saturation 0, so plain text never reaches the
    // limit. The scale ends at 255: pure red counts with 255, while a faint tint such as (255,
    // 200, 200) has 55 and does not.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).hsvSaturation() > 120)
                return true;
        }
    }
    return false;
}

// The desktop as the share code sees it: what reached the clipboard and what
// was handed to the default applications.
struct FakeDesktop
{
    QStringList texts;
    QList<QImage> images;
    QList<QList<QUrl>> files;
    QList<QUrl> opened;
    // Answer given to the share code when it asks to open an address. Set it to false before the
    // dialog is answered to play a desktop without a suitable application.
    bool openSucceeds = true;

    void install()
    {
        // The lambdas hold a pointer to this object, so it must stay at its address and alive
        // until another backend is set. A copy of the object would record nothing, as the backend
        // would still write to the original.
        SharePlatform::setBackend({
            .copyText = [this](const QString &text) { texts.append(text); },
            .copyImage = [this](const QImage &image) { images.append(image); },
            .copyFiles = [this](const QList<QUrl> &urls) { files.append(urls); },
            .openUrl =
                [this](const QUrl &url) {
                    // Recorded before the answer is given, so an attempt that is refused shows up
                    // in `opened` as well.
                    opened.append(url);
                    return openSucceeds;
                },
        });
    }
};

// What a share reported through its callbacks.
struct Callbacks
{
    int successes = 0;
    QStringList errors;

    ShareUtils::SuccessCallback success()
    {
        // The returned callable points back at this object, which therefore has to outlive the
        // share it is passed to. The same holds for error().
        return [this] { ++successes; };
    }
    ShareUtils::ErrorCallback error()
    {
        return [this](const QString &e) { errors.append(e); };
    }
};
} // namespace

// Qt Test runs the private slots as tests and feeds a slot `x` with the rows of `x_data`. The
// members are set afresh by init() for each row, so rows don't see each other's recordings or
// files. As the class is defined in a .cpp file, its moc output has to be included at the end.
class TestSmallUtils : public QObject
{
    Q_OBJECT

private:
    // Null once a test has reset it to play an application without a window; cleanup() copes with
    // that, since resetting a null pointer does nothing.
    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Folder that the "save" answer picks. It starts empty, so a file in it bearing the source's
    // name can only come from the share.
    std::unique_ptr<QTemporaryDir> m_saved;
    FakeDesktop m_desktop;
    // This path and the next lie in m_dir and are valid only as long as that directory object
    // lives.
    QString m_picture;
    QString m_note;

    Navigation &nav() { return Navigation::instance(); }

    bool dialogOpen()
    {
        // The popup must already be on the stack: with none there the result is false at once,
        // without waiting. Otherwise this waits until the popup reports itself opened, so that
        // later clicks don't hit a dialog that is still appearing.
        QObject *popup = nav().topPopup();
        return popup
            && QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }, TestSupport::patienceMs);
    }

    // Ends the open share dialog the way a user would.
    // "保存到…" opens the folder dialog (the desktop's, else Qt's own, which
    // needs the folder list module); the user picks `folder` in it.
    void saveInto(const QString &folder)
    {
        m_fixture->click(m_fixture->item("shareDialogSave"));
        // The folder dialog is looked up by object name among the descendants of the window that
        // shows the share dialog's title. QVERIFY returns from the function it stands in, which is
        // why this helper returns void.
        QObject *picker = m_fixture->item("shareDialogTitle")->window()->findChild<QObject *>("shareFolderDialog");
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("visible").toBool());
        // setProperty() returns false for a property the object doesn't declare, so a renamed
        // property fails here instead of leaving the folder unset.
        QVERIFY(picker->setProperty("selectedFolder", QUrl::fromLocalFile(folder)));
        QVERIFY(QMetaObject::invokeMethod(picker, "accept"));
    }

    void answer(const QString &action)
    {
        // Three words stand for endings that aren't a button; any other action is taken as the
        // object name of the button to click. The point (3, 3) is near the window's top left
        // corner, away from the dialog.
        if (action == u"escape")
            QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
        else if (action == u"outside")
            m_fixture->clickAt(QPointF(3, 3));
        else if (action == u"save")
            saveInto(m_saved->path());
        else
            m_fixture->click(m_fixture->item(action));
    }

private Q_SLOTS:
    void init()
    {
        // Assigning a fresh value empties the recordings and restores openSucceeds while the
        // object keeps its address, which the lambdas from install() depend on.
        m_desktop = FakeDesktop();
        m_desktop.install();
        m_dir = std::make_unique<QTemporaryDir>();
        m_saved = std::make_unique<QTemporaryDir>();
        m_picture = m_dir->filePath(QStringLiteral("poster.png"));
        // shareFilesEndings() recognises the copied picture by this 40 by 30 size, so change both
        // together.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(m_picture));
        m_note = m_dir->filePath(QStringLiteral("note.txt"));
        QFile note(m_note);
        QVERIFY(note.open(QIODevice::WriteOnly) && note.write("привет") > 0);
        // Closing flushes the buffered text to disk; before that, a share reading the file could
        // find it empty.
        note.close();
        m_fixture = std::make_unique<NavigationFixture>();
    }

    void cleanup()
    {
        // The window goes first, while the recording backend is still in place. Then the backend's
        // pointers to m_desktop are dropped, and the variable is unset so that an id from one row
        // doesn't reach the next.
        m_fixture.reset();
        SharePlatform::setBackend({});
        qunsetenv("QUEYAN_STORE_LISTING_ID");
    }

    void appendHost_data()
    {
        // Addresses that carry a scheme pass unchanged and a path with a leading slash gets the
        // host. "httpdocs/x" shows that merely beginning with "http" doesn't make an address, and
        // that a relative path gets no host.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addRow("http address") << "http://cdn.example/a.png" << "http://cdn.example/a.png";
        QTest::addRow("https address") << "https://cdn.example/a.png" << "https://cdn.example/a.png";
        QTest::addRow("server path") << "/a/b" << "https://api.test/a/b";
        QTest::addRow("folder named httpdocs") << "httpdocs/x" << "httpdocs/x";
    }

    void appendHost()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // The base address is shared by the whole process. It is put back before the comparison
        // because a failing QCOMPARE returns immediately and would leave the test host in place
        // for later tests.
        const QString saved = Api::baseUrl;
        Api::baseUrl = QStringLiteral("https://api.test");
        const QString result = AppUtils::appendHost(path);
        Api::baseUrl = saved;
        QCOMPARE(result, expected);
    }

    // Every way the dialog can end is a success for the caller; only the
    // chosen action reaches the desktop.
    void shareFilesEndings_data()
    {
        // `file` selects m_picture or m_note, `action` goes to answer(), `result` is the name of
        // the outcome, and `reached` is the label the test works out from the traces left behind.
        // An empty label means that nothing was saved, copied or opened.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("reached");
        QTest::addRow("picture copied as a picture") << "picture" << "shareDialogCopy" << "shared" << "image";
        QTest::addRow("other file copied as a file") << "note" << "shareDialogCopy" << "shared" << "file";
        QTest::addRow("opened") << "picture" << "shareDialogOpen" << "shared" << "open:file";
        QTest::addRow("shown in its folder") << "note" << "shareDialogShowInFolder" << "shared" << "open:folder";
        QTest::addRow("saved to a folder") << "note" << "save" << "shared" << "saved";
        QTest::addRow("cancelled") << "picture" << "shareDialogCancel" << "dismissed" << "";
        QTest::addRow("Esc") << "note" << "escape" << "dismissed" << "";
        QTest::addRow("tap outside") << "picture" << "outside" << "dismissed" << "";
    }

    void shareFilesEndings()
    {
        QFETCH(QString, file);
        QFETCH(QString, action);
        QFETCH(QString, result);
        QFETCH(QString, reached);
        const QString path = file == u"picture" ? m_picture : m_note;
        Callbacks callbacks;
        const Shared shared = resultOf(
            ShareUtils::shareFiles({path}, callbacks.error(), callbacks.success(), QStringLiteral("海报"), {}));
        QVERIFY(dialogOpen());
        QCOMPARE(m_fixture->item("shareDialogTitle")->property("text").toString(), u"海报"_qs);
        QCOMPARE(m_fixture->item("shareDialogImage")->isVisible(), file == u"picture");
        answer(action);
        // There are two layers of optional here: the outer one is filled when the call has
        // finished, the inner one tells whether it ended with a result or with an error.
        QTRY_VERIFY(shared->has_value());
        QVERIFY(shared->value().has_value());
        QCOMPARE(ShareUtils::resultName(*shared->value()), result);
        QCOMPARE(callbacks.successes, 1);
        QCOMPARE(callbacks.errors, QStringList());

        // The first trace found names the outcome: a saved file, then a picture, then copied
        // files, then opened addresses. For the note shown in its folder the first three are
        // absent and the opened address equals m_dir, giving "open:folder". The "wrong" labels
        // match no row, so a failure tells what arrived instead.
        QString seen;
        if (QFile::exists(QDir(m_saved->path()).filePath(QFileInfo(path).fileName())))
            seen = u"saved"_qs;
        else if (!m_desktop.images.isEmpty())
            seen = m_desktop.images.constFirst().size() == QSize(40, 30) ? u"image"_qs : u"wrong image"_qs;
        else if (!m_desktop.files.isEmpty())
            seen = m_desktop.files.constFirst() == QList<QUrl>{QUrl::fromLocalFile(path)} ? u"file"_qs : u"wrong file"_qs;
        else if (!m_desktop.opened.isEmpty())
            seen = m_desktop.opened == QList<QUrl>{QUrl::fromLocalFile(path)}                  ? u"open:file"_qs
                : m_desktop.opened == QList<QUrl>{QUrl::fromLocalFile(m_dir->path())} ? u"open:folder"_qs
                                                                                          : u"open:wrong"_qs;
        QCOMPARE(seen, reached);
        // The popup may leave the stack a little after the result is there, hence the wait.
        QTRY_COMPARE(nav().popupCount(), 0);
    }

    void shareFilesErrors_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("openSucceeds");
        QTest::addColumn<QString>("error");
        // The messages are matched as beginnings, so the real text may go on after them.
        QTest::addRow("no files") << QStringList() << true << "没有要分享的文件";
        QTest::addRow("missing file") << QStringList{"/nonexistent/a.png"} << true << "文件不存在: /nonexistent/a.png";
        QTest::addRow("no application opens it") << QStringList{"note"} << false << "没有可以打开此地址的程序";
    }

    void shareFilesErrors()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, openSucceeds);
        QFETCH(QString, error);
        // Qt Test collects the rows before init() runs, when m_note has no path yet, so the row
        // holds the word "note" and it is replaced here. The anchors limit this to an entry that
        // is exactly that word; "/nonexistent/a.png" stays as it is.
        files.replaceInStrings(QRegularExpression(QStringLiteral("^note$")), m_note);
        m_desktop.openSucceeds = openSucceeds;
        Callbacks callbacks;
        const Shared shared = resultOf(ShareUtils::shareFiles(files, callbacks.error(), callbacks.success()));
        // Only the refused application needs the dialog, since the refusal comes after choosing to
        // open. The other two rows must end without anyone answering.
        if (!openSucceeds) {
            QVERIFY(dialogOpen());
            answer(QStringLiteral("shareDialogOpen"));
        }
        QTRY_VERIFY(shared->has_value());
        // An error leaves the inner optional empty, whereas a cancelled share still carries a
        // value.
        QVERIFY(!shared->value().has_value());
        QCOMPARE(callbacks.successes, 0);
        QCOMPARE(callbacks.errors.size(), 1);
        QVERIFY2(callbacks.errors.constFirst().startsWith(error), qPrintable(callbacks.errors.constFirst()));
        QTRY_COMPARE(nav().popupCount(), 0);
    }

    // Saving never overwrites what the folder already holds.
    void saveKeepsExistingFiles()
    {
        QTemporaryDir target;
        QFile existing(QDir(target.path()).filePath(QStringLiteral("note.txt")));
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("mine") == 4);
        existing.close();
        // The first pass finds note.txt taken and has to write "note (2).txt"; the second finds
        // both taken and has to write "note (3).txt". The folder is handed over through the
        // navigation, which skips the folder dialog.
        for (int i = 0; i < 2; ++i) {
            Callbacks callbacks;
            const Shared shared = resultOf(ShareUtils::shareFiles({m_note}, callbacks.error(), callbacks.success()));
            QVERIFY(dialogOpen());
            QVERIFY(m_fixture->item("shareDialogSave")->isVisible());
            // What the folder dialog hands back once the user picked a folder.
            QVERIFY(nav().back(QVariantMap{{ShareUtils::actionKey, u"save"_qs},
                                           {ShareUtils::folderKey, QUrl::fromLocalFile(target.path())}}));
            QTRY_VERIFY(shared->has_value());
            QCOMPARE(callbacks.errors, QStringList());
            QCOMPARE(shared->value(), std::optional(ShareResult::Shared));
        }
        QCOMPARE(TestSupport::readFile(existing.fileName()), u"mine"_qs);
        QCOMPARE(TestSupport::readFile(target.filePath(QStringLiteral("note (2).txt"))), u"привет"_qs);
        QCOMPARE(TestSupport::readFile(target.filePath(QStringLiteral("note (3).txt"))), u"привет"_qs);
    }

    void shareTextCopiesTheText()
    {
        Callbacks callbacks;
        // Mind the order of the callbacks: shareText() takes success first and error second,
        // shareFiles() the other way round.
        const Shared shared = resultOf(ShareUtils::shareText(QStringLiteral("今日单词"), QStringLiteral("книга — 书"),
                                                             callbacks.success(), callbacks.error()));
        QVERIFY(dialogOpen());
        QCOMPARE(m_fixture->item("shareDialogText")->property("text").toString(), u"книга — 书"_qs);
        // Text has no file behind it, so the dialog must not offer to open one.
        QVERIFY(!m_fixture->item("shareDialogOpen")->isVisible());
        answer(QStringLiteral("shareDialogCopy"));
        QTRY_VERIFY(shared->has_value());
        QCOMPARE(shared->value(), std::optional(ShareResult::Shared));
        QCOMPARE(m_desktop.texts, QStringList{u"книга — 书"_qs});
        QCOMPARE(callbacks.successes, 1);
        QCOMPARE(callbacks.errors, QStringList());
    }

    void shareWithoutAnything()
    {
        Callbacks callbacks;
        // Neither a title nor a text is an error, so this call adds nothing to the successes
        // counted at the end.
        const Shared empty = resultOf(ShareUtils::shareText({}, {}, callbacks.success(), callbacks.error()));
        QTRY_VERIFY(empty->has_value());
        QCOMPARE(callbacks.errors, QStringList{u"没有可分享的内容"_qs});

        // With no window there is nothing to share through: unavailable, yet a success.
        m_fixture.reset();
        const Shared files = resultOf(ShareUtils::shareFiles({m_picture}, callbacks.error(), callbacks.success()));
        // Called without callbacks, which checks that both may be left out.
        const Shared text = resultOf(ShareUtils::shareText({}, QStringLiteral("文本")));
        QTRY_VERIFY(files->has_value() && text->has_value());
        QCOMPARE(files->value(), std::optional(ShareResult::Unavailable));
        QCOMPARE(text->value(), std::optional(ShareResult::Unavailable));
        // The single success is from the file share: the empty share reported an error, and the
        // last one had no callback to count with.
        QCOMPARE(callbacks.successes, 1);
        QVERIFY(m_desktop.texts.isEmpty() && m_desktop.images.isEmpty());
    }

    void requestReviewOpensTheStoreListing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::addRow("default id") << "" << QList<QUrl>{QUrl(u"appstream://queyan.desktop"_qs)};
        QTest::addRow("configured id") << "org.example.Queyan" << QList<QUrl>{QUrl(u"appstream://org.example.Queyan"_qs)};
        // Slashes and a question mark would turn the id into a path and a query, so nothing may be
        // opened for it.
        QTest::addRow("id that is no name") << "x/../../etc?y" << QList<QUrl>();
    }

    void requestReviewOpensTheStoreListing()
    {
        QFETCH(QString, id);
        QFETCH(QList<QUrl>, opened);
        if (!id.isEmpty())
            qputenv("QUEYAN_STORE_LISTING_ID", id.toUtf8());
        // That a review is reported as unavailable doesn't stop requestReview() from opening the
        // store listing.
        QVERIFY(!AppReviewUtils::isAvailable());
        AppReviewUtils::requestReview();
        QCOMPARE(m_desktop.opened, opened);
    }

    void clearCacheEmptiesTheCache()
    {
        // The cache is one instance for the whole process, so entries put in here would still be
        // there for later tests if they weren't cleared.
        OptimizedImageCache *cache = OptimizedImageCache::instance();
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        cache->insert(QStringLiteral("avatar"), image);
        cache->markFailed(QStringLiteral("broken"));
        QCOMPARE(cache->image(QStringLiteral("avatar")), std::optional(image));
        // Failure marks are checked apart from the images, before and after clearing, because a
        // picture that is gone says nothing about whether the marks went too.
        QVERIFY(cache->hasFailed(QStringLiteral("broken")));
        cache->clearCache();
        QVERIFY(cache->isEmpty());
        QVERIFY(!cache->image(QStringLiteral("avatar")));
        QVERIFY(!cache->hasFailed(QStringLiteral("broken")));
    }

    void shippedPictures_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparent");
        // JPEG has no alpha channel, so the logo is expected to be opaque.
        QTest::addRow("logo") << "lib/assets/images/app_logo_4x.jpg" << QSize(512, 512) << false;
        for (const char *tab : {"home", "reading", "vocabulary", "dictionary", "mine"})
            QTest::addRow("tab %s", tab) << u"lib/assets/images/tab_%1.png"_qs.arg(QLatin1String(tab)) << QSize(96, 96)
                                          << true;
        QTest::addRow("head mask") << "lib/assets/images/mask_head.png" << QSize(256, 256) << true;
    }

    void shippedPictures()
    {
        QFETCH(QString, asset);
        QFETCH(QSize, size);
        QFETCH(bool, transparent);
        // The same asset is named in two ways: the helper takes the plain path, while QImage needs
        // the ":/" prefix to read from the resources.
        QVERIFY(AssetUrls::exists(asset));
        const QImage image(u":/" + asset);
        // A picture that can't be loaded is a null image of size 0 by 0, so this comparison also
        // catches a missing or damaged file.
        QCOMPARE(image.size(), size);
        QCOMPARE(image.hasAlphaChannel(), transparent);
        // An alpha channel alone proves little, as each pixel could still be opaque. The top left
        // corner has to be fully transparent.
        if (transparent)
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    void shippedDecorationsAndFonts()
    {
        QSvgRenderer decorations(u":/lib/assets/images/brand_name_decorations.svg"_qs);
        QVERIFY(decorations.isValid());
        QCOMPARE(decorations.viewBoxF(), QRectF(0, 0, 320, 130));

        const QStringList families = AppFonts::load();
        // The order of the families is compared too, not just their presence.
        QCOMPARE(families, (QStringList{u"Marck Script"_qs, u"Great Vibes"_qs}));
        for (const QString &file : AppFonts::fontFiles())
            QVERIFY2(QFile::exists(file), qPrintable(file));
        // The names the pages use find the fonts too.
        QCOMPARE(QFontInfo(QFont(u"GreatVibes"_qs)).family(), u"Great Vibes"_qs);
        QCOMPARE(QFontInfo(QFont(u"MarckScript"_qs)).family(), u"Marck Script"_qs);

        QCOMPARE(MaterialIcons::glyph(u"wifi_off"_qs), QString(QChar(0xE648)));
    }

    // A font file registers from the resources where it lies and from a
    // file on disk alike; a missing one is refused.
    void fontFileRegisters_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("family");
        QTest::addRow("resource") << u"resource"_qs << u"Marck Script"_qs;
        QTest::addRow("file on disk") << u"disk"_qs << u"Marck Script"_qs;
        QTest::addRow("missing") << u"missing"_qs << QString();
    }

    void fontFileRegisters()
    {
        QFETCH(QString, where);
        QFETCH(QString, family);
        const QString resource = AppFonts::fontFile(u"MarckScript"_qs);
        QTemporaryDir dir;
        // The resource row keeps this path; the other two replace it with one inside the temporary
        // directory, where only the disk row creates a file.
        QString path = resource;
        if (where == u"disk") {
            path = dir.filePath(u"copy.ttf"_qs);
            QVERIFY(QFile::copy(resource, path));
        } else if (where == u"missing") {
            path = dir.filePath(u"none.ttf"_qs);
        }
        const int id = AppFonts::addFontFile(path);
        // An empty family marks the row that must be refused; Qt reports that with the id -1, and
        // there is nothing to unregister.
        if (family.isEmpty()) {
            QCOMPARE(id, -1);
            return;
        }
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{family});
        // Its glyphs are drawn from it.
        QFont font(family);
        QVERIFY(QFontMetrics(font).horizontalAdvance(u"Привет"_qs) > 0);
        // QFontInfo names the font that was actually matched, not the one asked for, so a silent
        // substitute would show here.
        QCOMPARE(QFontInfo(font).family(), family);
        // Registrations last for the whole process, so this one is removed by its id to keep it
        // out of the following rows and tests.
        QFontDatabase::removeApplicationFont(id);
    }

    // Emoji come out in colour in the texts (the application's font) and in
    // the controls (the style's face), Chinese in simplified Chinese.
    void emojiInColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("colour");
        // The sun sign is followed by the variation selector that asks for the emoji form, since
        // the bare character may also be drawn as text.
        QTest::addRow("sun with selector") << u"☀️"_qs << true;
        QTest::addRow("rocket") << u"🚀"_qs << true;
        QTest::addRow("sparkles") << u"✨"_qs << true;
        // Digits and the number sign are also the base of keycap emoji, so an emoji font may hold
        // them; they must come from the text font nevertheless.
        QTest::addRow("digits stay text") << u"12#"_qs << false;
        QTest::addRow("Chinese stays text") << u"今天"_qs << false;
        QTest::addRow("Cyrillic stays text") << u"Доброе"_qs << false;
    }

    void emojiInColour()
    {
        QFETCH(QString, text);
        QFETCH(bool, colour);
        AppFonts::load();
        const QStringList faces = AppFonts::uiFamilies();
        // The order carries meaning: Qt goes through the families for each character, so letters
        // and digits come from the first, emoji from the second and Chinese from the last.
        QCOMPARE(faces, (QStringList{u"Roboto"_qs, u"Noto Color Emoji"_qs, u"Noto Sans CJK SC"_qs}));
        QCOMPARE(QGuiApplication::font().families(), faces);
        QCOMPARE(drawsInColour(text, QGuiApplication::font()), colour);
        // This font names only the first family, so here the colour has to come from the fallback
        // fonts rather than from the list.
        QCOMPARE(drawsInColour(text, QFont(faces.constFirst())), colour);
    }

    // The splash's brand name: a named Kai or Song face when installed, else
    // the installed serif CJK face, never a sans one.
    void brandNameFace_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QString>("face");
        // The four named faces are expected to be absent where the test runs, so only the generic
        // "serif" is left and the serif CJK face must be found. In the next row an installed sans
        // face plays the part of a named one and has to win over that fallback.
        QTest::addRow("none installed") << QStringList{u"STKaiti"_qs, u"KaiTi"_qs, u"STSong"_qs, u"SimSun"_qs, u"serif"_qs}
                                        << u"Noto Serif CJK SC"_qs;
        QTest::addRow("a named face installed") << QStringList{u"STKaiti"_qs, u"Noto Sans CJK SC"_qs, u"serif"_qs}
                                                << u"Noto Sans CJK SC"_qs;
    }

    void brandNameFace()
    {
        QFETCH(QStringList, families);
        QFETCH(QString, face);
        // Checked first because both rows rest on the fonts of the machine; without the serif face
        // the test stops here with a clear cause.
        QCOMPARE(AppFonts::serifCjkFamily(), u"Noto Serif CJK SC"_qs);
        BrandNamePainter painter;
        painter.setFontFamilies(families);
        QCOMPARE(QFontInfo(painter.font()).family(), face);
    }
};

QY_REGISTER_TEST(TestSmallUtils);

#include "tst_small_utils.moc"
