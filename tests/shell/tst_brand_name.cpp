#include "modules/splash/brand_name_painter.h"
#include "platform/app_fonts.h"
#include "test_support.h"
#include "widgets/asset_urls.h"
#include "widgets/kept_pictures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QThreadPool>

#include <algorithm>

namespace {
// The brand name as the splash sets it up, counting its paintings.
class CountedBrandName : public BrandNamePainter
{
public:
    explicit CountedBrandName(const QColor &start = QColor(0x3f51b5))
    {
        setWidth(320);
        setHeight(130);
        setText(u"雀言坊"_qs);
        setFontFamilies({u"STKaiti"_qs, u"KaiTi"_qs, u"STSong"_qs, u"SimSun"_qs, u"serif"_qs});
        setPixelSize(56);
        setFontWeight(QFont::Medium);
        setLetterSpacing(8);
        setDecoration(AssetUrls::url(u"lib/assets/images/brand_name_decorations.svg"_qs));
        setStartColor(start);
        setEndColor(QColor(0xe91e63));
        setShadowColor(QColor(63, 81, 181, 77));
    }

    void paint(QPainter *painter) override
    {
        ++paints;
        BrandNamePainter::paint(painter);
    }

    int paints = 0;
};

QFileInfoList keptFiles()
{
    return QDir(KeptPictures::folder()).entryInfoList(QDir::Files);
}

// Where the kept picture is once its writer is done: the folder holds it alone.
QString keptFile()
{
    QThreadPool::globalInstance()->waitForDone();
    const QFileInfoList files = keptFiles();
    return files.size() == 1 ? files.constFirst().absoluteFilePath() : QString();
}

// The installed files of the serif face, as the maps list them.
QStringList serifFaceFiles()
{
    QStringList paths;
    for (const QString &entry : AppFonts::faceFiles(AppFonts::serifCjkFamily()))
        paths.append(entry.section(u' ', 0, -3));
    return paths;
}

bool anyMapped(const QStringList &paths)
{
    QFile maps(u"/proc/self/maps"_qs);
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QString mapped = QString::fromUtf8(maps.readAll());
    return std::any_of(paths.cbegin(), paths.cend(), [&](const QString &path) { return mapped.contains(path); });
}

const char *probeVariable = "QUEYAN_KEPT_BRAND_NAME";
} // namespace

// The splash's brand name is painted once and kept: a later start draws the
// kept picture and never opens the face.
class TestBrandNamePicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QThreadPool::globalInstance()->waitForDone();
        QFile::remove(KeptPictures::folder()); // what writeFailureIsLogged put in its way
        QDir(KeptPictures::folder()).removeRecursively();
    }

    // What a second item with the same inputs finds, and whether it paints.
    void keptPicture_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("paints");
        QTest::addRow("the kept picture") << u"kept"_qs << false;
        QTest::addRow("no file") << u"none"_qs << true;
        QTest::addRow("a corrupt file") << u"corrupt"_qs << true;
        QTest::addRow("a truncated file") << u"truncated"_qs << true;
        QTest::addRow("the colour changed") << u"colour"_qs << true;
        QTest::addRow("a picture of another size") << u"size"_qs << true;
        QTest::addRow("another key in the file") << u"key"_qs << true;
    }

    void keptPicture()
    {
        QFETCH(QString, found);
        QFETCH(bool, paints);
        QImage painted;
        {
            CountedBrandName first;
            painted = first.picture(1);
            QCOMPARE(first.paints, 1);
        }
        const QString path = keptFile();
        QVERIFY(!path.isEmpty());
        const QString key = QImageReader(path).text(QLatin1String(KeptPictures::keyText));
        QVERIFY(!key.isEmpty());

        QColor start(0x3f51b5);
        if (found == u"none") {
            QVERIFY(QFile::remove(path));
        } else if (found == u"corrupt" || found == u"truncated") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QByteArray bytes = file.readAll();
            file.resize(0);
            file.write(found == u"corrupt" ? QByteArray(bytes.size(), 'x') : bytes.left(bytes.size() / 2));
        } else if (found == u"colour") {
            start = QColor(0x009688);
        } else if (found == u"size" || found == u"key") {
            QImage other(found == u"size" ? QSize(32, 13) : painted.size(), QImage::Format_ARGB32_Premultiplied);
            other.fill(Qt::red);
            QImageWriter writer(path, "png");
            writer.setText(QLatin1String(KeptPictures::keyText), found == u"size" ? key : key + u'x');
            QVERIFY(writer.write(other));
        }

        CountedBrandName second(start);
        const QImage shown = second.picture(1);
        QCOMPARE(second.paints, paints ? 1 : 0);
        QCOMPARE(shown.size(), painted.size());
        if (found != u"colour")
            QVERIFY(shown == painted); // the kept picture is what painting gave
        else
            QVERIFY(shown != painted);

        // A painted one is kept in turn, and a third item with its inputs draws it.
        QThreadPool::globalInstance()->waitForDone();
        CountedBrandName third(start);
        QVERIFY(third.picture(1) == shown);
        QCOMPARE(third.paints, 0);
        // Light and dark each have their own picture.
        QCOMPARE(keptFiles().size(), found == u"colour" ? 2 : 1);
    }

    // A picture that cannot be kept is still shown, and the failure logged.
    void writeFailureIsLogged()
    {
        QDir().mkpath(QFileInfo(KeptPictures::folder()).path());
        QFile blocker(KeptPictures::folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder goes
        blocker.close();
        const TestSupport::LogMark mark;
        CountedBrandName item;
        QVERIFY(!item.picture(1).isNull());
        QThreadPool::globalInstance()->waitForDone();
        QTRY_VERIFY(mark.text().contains(u"图片缓存写入失败"_qs));
    }

    // On the kept path the serif face's file is never mapped: painting here
    // maps it, so a fresh process of this test draws from the kept file.
    void faceStaysClosed()
    {
        if (AppFonts::serifCjkFamily().isEmpty() || serifFaceFiles().isEmpty())
            QSKIP("no serif CJK face installed");
        CountedBrandName item;
        QVERIFY(!item.picture(1).isNull());
        if (!anyMapped(serifFaceFiles()))
            QSKIP("the font engine reads the face without mapping it: the maps show nothing");
        const QString path = keptFile();
        QVERIFY(!path.isEmpty());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QUEYAN_TEST_CLASS"_qs, u"TestBrandNamePicture"_qs);
        env.insert(QString::fromLatin1(probeVariable), path);
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QCoreApplication::applicationFilePath(), {u"keptPathProbe"_qs});
        QVERIFY(probe.waitForFinished(120000));
        const QString output = QString::fromUtf8(probe.readAll());
        QVERIFY2(probe.exitCode() == 0 && output.contains(u"PASS   : TestBrandNamePicture::keptPathProbe()"_qs),
            qPrintable(output));
    }

    // Run by faceStaysClosed in a process of its own, with the kept file.
    void keptPathProbe()
    {
        const QString kept = qEnvironmentVariable(probeVariable);
        if (kept.isEmpty())
            QSKIP("started by faceStaysClosed");
        QVERIFY(QDir().mkpath(KeptPictures::folder()));
        QVERIFY(QFile::copy(kept, KeptPictures::folder() + u'/' + QFileInfo(kept).fileName()));
        CountedBrandName item;
        QVERIFY(!item.picture(1).isNull());
        QCOMPARE(item.paints, 0);
        QVERIFY(!serifFaceFiles().isEmpty());
        QVERIFY2(!anyMapped(serifFaceFiles()), "the serif face is mapped");
    }
};

QY_REGISTER_TEST(TestBrandNamePicture);
#include "tst_brand_name.moc"
