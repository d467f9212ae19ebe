// The yardstick for start-up memory: the least Qt Quick program that draws
// the home's first frame. The frame probe captured that frame from the
// program itself (QUEYAN_BENCH_CAPTURE): one picture of everything but the
// texts, at the window's size, and each text with its place, font and
// colour. This draws the picture and, over it, the texts in the same faces,
// in a plain Window: what any program that shows this frame has to hold.
//
//   bench_same_frame <folder with frame.png and frame.json>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <capture folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QFile file(folder + u"/frame.json");
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    const QJsonObject frame = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject substitutions = frame[u"substitutions"].toObject();
    for (auto it = substitutions.begin(); it != substitutions.end(); ++it) {
        QStringList others;
        for (const QJsonValue &family : it.value().toArray())
            others.append(family.toString());
        QFont::insertSubstitutions(it.key(), others);
    }

    // The program's own faces (QUEYAN_BENCH_FONT_FILES), those the texts name.
    QSet<QString> named;
    for (const QJsonValue &text : frame[u"texts"].toArray()) {
        for (const QJsonValue &family : text[u"font"][u"families"].toArray())
            named.insert(family.toString());
    }
    for (const QString &path : QStringLiteral(QUEYAN_BENCH_FONT_FILES).split(u';', Qt::SkipEmptyParts)) {
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id >= 0 && std::none_of(families.cbegin(), families.cend(), [&](const QString &family) { return named.contains(family); }))
            QFontDatabase::removeApplicationFont(id);
    }

    QQmlApplicationEngine engine;
    engine.setInitialProperties({
        {QStringLiteral("width"), frame[u"width"].toInt()},
        {QStringLiteral("height"), frame[u"height"].toInt()},
        {QStringLiteral("color"), frame[u"color"].toString()},
        {QStringLiteral("picture"), QUrl::fromLocalFile(folder + u"/frame.png")},
    });
    engine.loadData("import QtQuick\n"
                    "Window { property url picture; visible: true; title: \"same frame\"\n"
                    "    Image { source: picture }\n}\n");
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    QQmlComponent textComponent(&engine);
    textComponent.setData("import QtQuick\nText {}\n", QUrl());
    for (const QJsonValue &value : frame[u"texts"].toArray()) {
        const QJsonObject text = value.toObject();
        auto *item = qobject_cast<QQuickItem *>(textComponent.create());
        if (!item)
            return 1;
        item->setParentItem(window->contentItem());
        const QJsonObject face = text[u"font"].toObject();
        QFont font;
        QStringList families;
        for (const QJsonValue &family : face[u"families"].toArray())
            families.append(family.toString());
        font.setFamilies(families);
        if (face[u"pixelSize"].toInt() > 0)
            font.setPixelSize(face[u"pixelSize"].toInt());
        else
            font.setPointSizeF(face[u"pointSize"].toDouble());
        font.setWeight(QFont::Weight(face[u"weight"].toInt()));
        font.setItalic(face[u"italic"].toBool());
        font.setLetterSpacing(QFont::AbsoluteSpacing, face[u"letterSpacing"].toDouble());
        item->setProperty("font", font);
        for (auto it = text.begin(); it != text.end(); ++it) {
            if (it.key() == u"font" || it.key() == u"color" || it.key() == u"text")
                continue;
            const QByteArray name = it.key().toLatin1();
            const QVariant current = item->property(name.constData());
            // Enumerations are kept as numbers.
            if (current.isValid())
                item->setProperty(name.constData(), current.metaType().id() == QMetaType::Double
                                                        ? QVariant(it.value().toDouble())
                                                        : QVariant(it.value().toInt()));
        }
        item->setProperty("color", QColor::fromString(text[u"color"].toString()));
        item->setProperty("text", text[u"text"].toString());
    }
    return app.exec();
}
