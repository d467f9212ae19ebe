/*
 * Drives a search bar through real key, mouse and input method events and checks both what the
 * field shows and what its owner is told. In ownerWindow the owner passes its query down as
 * initialText and appends each callback to a log, so the order of calls can be compared as a list.
 * Tests that type first activate the window and focus the field with focusedField(), then use
 * type() for keys or compose() for input method text. The log keeps growing within a test, so
 * later checks skip the entries already seen.
 */
#include "widget_test.h"

#include <QInputMethodEvent>
#include <QTest>

namespace {
// A bar whose owner logs what it hears and can rebuild it with a new query.
const QByteArray ownerWindow = R"(
Window {
    width: 480; height: 200
    property string query
    property var log: []
    UnifiedSearchBar {
        objectName: "bar"
        width: parent.width
        initialText: query
        showSearchButton: true
        onChanged: text => log.push("changed:" + text)
        onClear: log.push("clear")
        onSearch: log.push("search")
    }
}
)";

QStringList logOf(const QmlWindow &w)
{
    return w.property("log").toStringList();
}

// Keys go to the window, which hands them to the focused item, so the field must have the focus
// first. The text is sent byte by byte and has to be ASCII.
void type(QWindow *window, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

// Sends one input method step: preedit is the text still being composed, commit the text that
// becomes final. An empty preedit ends the composition. The event is delivered before the function
// returns, so callers can check the log at once.
void compose(QQuickItem *field, const QString &preedit, const QString &commit = {})
{
    QInputMethodEvent event(preedit, {});
    if (!commit.isEmpty())
        event.setCommitString(commit);
    QCoreApplication::sendEvent(field, &event);
}
} // namespace

class TestSearchBar : public WidgetTest
{
    Q_OBJECT

    static QQuickItem *focusedField(const QmlWindow &w)
    {
        auto *field = w.find("searchField");
        w.window()->requestActivate();
        field->forceActiveFocus();
        return field;
    }

private Q_SLOTS:

    void presetsFillTheField_data()
    {
        QTest::addColumn<QByteArray>("preset");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("searchButton");
        QTest::addColumn<bool>("refreshButton");
        QTest::addRow("articles") << QByteArray("ReadingSearchBarWidget") << "小说" << "搜索文章标题或内容..." << true
                                  << false;
        QTest::addRow("articles, no query") << QByteArray("ReadingSearchBarWidget") << "" << "搜索文章标题或内容..."
                                            << true << false;
        QTest::addRow("word books") << QByteArray("VocabularySearchBarWidget") << "商务" << "搜索您想要的词书..."
                                    << false << true;
    }
    void presetsFillTheField()
    {
        QFETCH(QByteArray, preset);
        QFETCH(QString, query);
        QFETCH(QString, hint);
        QFETCH(bool, searchButton);
        QFETCH(bool, refreshButton);
        // The query is pasted between quotes as QML source, so a row's text must not contain
        // quotes or backslashes.
        QmlWindow w("Window { width: 480; height: 120; " + preset + " { width: parent.width; searchQuery: \""
                    + query.toUtf8() + "\" } }");
        QVERIFY(w.ok());
        auto *field = w.find("searchField");
        QCOMPARE(field->property("text").toString(), query);
        QCOMPARE(field->property("placeholderText").toString(), hint);
        QCOMPARE(w.find("searchSubmitButton")->isVisible(), searchButton);
        QCOMPARE(w.find("searchRefreshButton")->isVisible(), refreshButton);
        // The clear button depends on the field's text alone, which is why the same preset is
        // tried with and without a query.
        QCOMPARE(w.find("searchClearButton")->isVisible(), !query.isEmpty());
    }

    // Nothing goes to the owner while an input method composes; what is
    // committed goes once the composition is over.
    void composingForwardsNothing()
    {
        QmlWindow w(ownerWindow);
        QVERIFY(w.ok());
        QQuickItem *field = focusedField(w);
        compose(field, u"zhong"_qs);
        QCOMPARE(logOf(w), QStringList());
        compose(field, u"guo"_qs, u"中"_qs); // committed, yet still composing the next
        QCOMPARE(field->property("text").toString(), u"中"_qs);
        QCOMPARE(logOf(w), QStringList());
        compose(field, {}, u"国"_qs);
        // Both committed pieces arrive in a single call with the whole text, not one call for each
        // commit.
        QCOMPARE(logOf(w), QStringList{u"changed:中国"_qs});
    }

    // Follows one log through typing, clearing and submitting: entries 0 and 1 come from "ab", 2
    // and 3 from the clear button, and the rest from "x" and Return.
    void typingClearingAndSubmitting()
    {
        QmlWindow w(ownerWindow);
        QVERIFY(w.ok());
        QQuickItem *field = focusedField(w);
        type(w.window(), "ab");
        QCOMPARE(logOf(w), (QStringList{u"changed:a"_qs, u"changed:ab"_qs}));
        w.click(w.find("searchClearButton"));
        // Clearing makes two calls in this order: clear first, then a change to the empty text.
        QCOMPARE(logOf(w).mid(2), (QStringList{u"clear"_qs, u"changed:"_qs}));
        QCOMPARE(field->property("text").toString(), QString());

        // Clicking the clear button may have taken the focus away, and without it the next key
        // would not reach the field.
        field->forceActiveFocus();
        type(w.window(), "x");
        QTest::keyClick(w.window(), Qt::Key_Return);
        // Return reports the current text once more before the search call, hence the second
        // "changed:x". The owner thus holds the latest query when it searches.
        QCOMPARE(logOf(w).mid(4), (QStringList{u"changed:x"_qs, u"changed:x"_qs, u"search"_qs}));
        QVERIFY(!field->hasActiveFocus());
    }

    // The owner's query is the truth; the bar only follows a query that changed.
    void followsTheOwner_data()
    {
        QTest::addColumn<QStringList>("queries");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        // The user typed "abcdef" with "cde" selected before each owner rebuild.
        QTest::addRow("the typed text back: nothing moves")
            << QStringList{u"abcdef"_qs} << true << "abcdef" << 2 << 5;
        // The owner's query starts empty, so setting it to empty straight away would change
        // nothing. Setting "abcdef" first makes the reset a real change that the bar has to
        // follow.
        QTest::addRow("reset while unfocused empties") << QStringList{u"abcdef"_qs, QString()} << false << "" << 0 << 0;
        // The selection 2 to 5 does not fit into three characters, so its end is cut to 3 and its
        // start stays at 2.
        QTest::addRow("new text while focused keeps the clamped selection")
            << QStringList{u"xyz"_qs} << true << "xyz" << 2 << 3;
        QTest::addRow("new text while unfocused: caret at the end")
            << QStringList{u"xyz"_qs} << false << "xyz" << 3 << 3;
    }
    void followsTheOwner()
    {
        QFETCH(QStringList, queries);
        QFETCH(bool, focused);
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionEnd);
        QmlWindow w(ownerWindow);
        QVERIFY(w.ok());
        QQuickItem *field = focusedField(w);
        type(w.window(), "abcdef");
        // Called by name because the field is known here only as a QQuickItem, which has no
        // select() of its own.
        QMetaObject::invokeMethod(field, "select", Q_ARG(int, 2), Q_ARG(int, 5));
        if (!focused)
            field->setFocus(false);
        // The queries go in one after the other through the owner's property and reach the bar by
        // its initialText binding, as an owner's rebuild would.
        for (const QString &query : queries)
            w.window()->setProperty("query", query);
        QCOMPARE(field->property("text").toString(), text);
        if (focused) {
            QCOMPARE(field->property("selectionStart").toInt(), selectionStart);
            QCOMPARE(field->property("selectionEnd").toInt(), selectionEnd);
        } else {
            // Without focus only the caret matters; selectionEnd holds its expected position in
            // these rows and selectionStart is not read.
            QCOMPARE(field->property("cursorPosition").toInt(), selectionEnd);
        }
    }

    // An edit committed into the real field at its caret: the filter keeps
    // the caret after what was kept before it (not at the end), and the owner
    // hears the filtered text.
    void filtersKeepTheCaret_data()
    {
        QTest::addColumn<QByteArray>("formatter");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shownCaret");
        // Positions count UTF-16 units, so one such character moves the caret by 2: after "a" and
        // the pair it stands at 3.
        const QString pair = u"\U00020000"_qs; // an Extension B ideograph: two UTF-16 units
        const QByteArray dictionary = "DictionaryInputFormatter";
        const QByteArray wordbook = "WordbookInputFormatter";
        // These rows hold for both filters. The filter's name goes into the row's name to keep the
        // two sets apart in the results.
        for (const QByteArray &formatter : {dictionary, wordbook}) {
            const char *name = formatter.constData();
            // The digit lands between b and c. The filter drops it and folds the two spaces into
            // one, leaving "a b" before the caret, so the caret moves from 4 to 3.
            QTest::addRow("%s: a digit between letters", name) << formatter << u"a  bc"_qs << 4 << u"1"_qs
                                                              << u"a bc"_qs << 3;
            QTest::addRow("%s: a stress accent", name) << formatter << u"дом"_qs << 2 << u"\u0301"_qs << u"дом"_qs
                                                      << 2;
            QTest::addRow("%s: a digit before a pair", name)
                << formatter << u"ab"_qs << 1 << u"1"_qs + pair << u"a"_qs + pair + u"b"_qs << 3;
            QTest::addRow("%s: clean text passes", name) << formatter << u"ab"_qs << 1 << u"x"_qs << u"axb"_qs << 2;
            QTest::addRow("%s: a digit at the end", name) << formatter << u"дом"_qs << 3 << u"7"_qs << u"дом"_qs << 3;
        }
        QTest::addRow("dictionary: Chinese after Ruzezon")
            << dictionary << u"дома"_qs << 3 << u"房子"_qs << u"дома"_qs << 3;
        // The first mark is kept and only the second is dropped, so the caret stays right behind
        // the first, at 3.
        QTest::addRow("dictionary: a second mark") << dictionary << u"да!м"_qs << 3 << u"!"_qs << u"да!м"_qs << 3;
        QTest::addRow("word book: a mark") << wordbook << u"да м"_qs << 2 << u"!"_qs << u"да м"_qs << 2;
    }
    void filtersKeepTheCaret()
    {
        QFETCH(QByteArray, formatter);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, shownCaret);
        QmlWindow w("import Queyan.Dictionary\nWindow { width: 480; height: 120; property var log: []\n"
                    "    UnifiedSearchBar { width: parent.width; inputFormatters: [filter]\n"
                    "        onChanged: text => log.push(text)\n"
                    "        " + formatter + " { id: filter } } }");
        QVERIFY(w.ok());
        QQuickItem *field = focusedField(w);
        // The text goes in before the caret, since position 3 or 4 does not exist in an empty
        // field.
        field->setProperty("text", before);
        field->setProperty("cursorPosition", caret);
        compose(field, {}, typed);
        QCOMPARE(field->property("text").toString(), text);
        QCOMPARE(field->property("cursorPosition").toInt(), shownCaret);
        // Exactly one entry is expected, so setting the text above must not be reported, while the
        // filtered edit is, even when it leaves the text as it was.
        QCOMPARE(logOf(w), QStringList{text});
    }
};
QY_REGISTER_TEST(TestSearchBar);

#include "tst_search_bar.moc"
