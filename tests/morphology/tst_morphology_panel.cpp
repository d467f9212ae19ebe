/*
 * Tests the morphology panel at two levels: MorphologyPanelState by itself, with results built in
 * the test, and MorphologyAnalysisWidget in a QML window, mostly with results from the development
 * fixtures. The helpers build or read JSON, fromJson turns it into a record, and the record goes
 * to the state or to the widget's smartResult property. The state tests cover section flags,
 * merged lexemes and the cache; the window tests cover visible sections and reported taps. One
 * further test checks that the development fixtures agree with each other.
 */
#include "../widgets/widget_test.h"
#include "domain/morphology/morphology_panel_state.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/registry.h"
#include "test_paths.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// The development server's answer of `operation` for `word`.
Json panelFixture(const char *word, const char *operation)
{
    // The path is fixed at build time, and the file is read anew on each call. A file that cannot
    // be opened or an operation the word lacks gives an empty object, but the word itself must be
    // in the file, as at() has no fallback.
    QFile file(QStringLiteral(QUEYAN_MORPHOLOGY_FIXTURES));
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    const Json all = Json::parse(file.readAll().toStdString());
    return all.at(word).value(operation, Json::object());
}

// The development server's smart analysis of `word` with its paradigm merged
// in, as the dictionary shows it.
SmartAnalysisResult panelMerged(const char *word)
{
    const SmartAnalysisResult smart = SmartAnalysisResult::fromJson(panelFixture(word, "smart-analysis"));
    // The smart analysis stays as it was read; withChanges returns a separate result that carries
    // the paradigms set in the lambda.
    const Shared<SmartAnalysisResult> merged = MorphologyRecords::withChanges(smart, [&](ComprehensiveChangesData &changes) {
        // Only a paradigm that the fixture holds is set. An empty record would not be harmless,
        // since the verb section opens for a record without any content.
        if (const Json noun = panelFixture(word, "declension"); !noun.empty())
            changes.nounDeclension = std::make_shared<const DeclensionResult>(DeclensionResult::fromJson(noun));
        if (const Json adjective = panelFixture(word, "adjective-declension"); !adjective.empty())
            changes.adjectiveDeclension =
                std::make_shared<const AdjectiveDeclensionResult>(AdjectiveDeclensionResult::fromJson(adjective));
        if (const Json verb = panelFixture(word, "verb-conjugation"); !verb.empty())
            changes.verbConjugation = std::make_shared<const VerbConjugationResult>(VerbConjugationResult::fromJson(verb));
    });
    return *merged;
}

// A smart analysis of primary part of speech `pos` with the given parts.
SmartAnalysisResult panelResult(const char *pos, Json changes = Json::object(), Json lexemes = Json::array())
{
    // The JSON carries a comprehensive_changes object and a lexeme list even when the caller gives
    // neither, so a test names only the part it is about.
    return SmartAnalysisResult::fromJson(
        {{"input", "x"}, {"primary_pos", pos},
         {"analysis", {{"comprehensive_changes", changes}, {"stem_lexeme", {{"lexemes", lexemes}}}}}});
}

// The numbers alternate and the forms are numbered: a count of 2 gives ф0 as singular and ф1 as
// plural, both nominative.
Json panelCells(int count)
{
    Json cells = Json::array();
    for (int i = 0; i < count; ++i)
        cells.push_back({{"case", "nomn"}, {"number", i % 2 ? "plur" : "sing"}, {"form", "ф" + std::to_string(i)}});
    return cells;
}

// The forms are distinct, prefix plus index. Giving two lexemes of the same word different
// prefixes lets a test see whose forms survived a merge.
Json panelLexeme(const char *word, int forms, const char *prefix = "ф")
{
    Json list = Json::array();
    for (int i = 0; i < forms; ++i)
        list.push_back({{"word", prefix + std::to_string(i)}});
    return {{"word", word}, {"lexeme_forms", list}};
}

} // namespace

// The morphology panel: which sections a result opens, the lexeme cards, a
// cache made once per result object, and the view over it.
class TestMorphologyPanel : public WidgetTest
{
    Q_OBJECT

    QmlWindow panelWindow(const SmartAnalysisResult &smart, const QVariant &rootAspect = {})
    {
        // The window records what the panel reports: lastTap holds the word of the latest wordTap
        // signal and tapCount how many came, so a test can tell one tap from two.
        QmlWindow window("Window { width: 640; height: 900; property alias panel: panel\n"
                         "property string lastTap\nproperty int tapCount: 0\n"
                         "Flickable { anchors.fill: parent; contentHeight: panel.implicitHeight\n"
                         "MorphologyAnalysisWidget { id: panel; objectName: \"panel\"; width: 600\n"
                         "onWordTap: word => { lastTap = word; tapCount += 1 } } } }");
        auto *panel = window.find("panel");
        // The root result goes in before the smart result, so it is already there when the smart
        // result arrives.
        panel->setProperty("rootAspectResult", rootAspect);
        panel->setProperty("smartResult", QVariant::fromValue(smart));
        return window;
    }
    static bool shown(const QmlWindow &window, const char *name)
    {
        // An item that does not exist counts as not shown, so a check for a hidden section holds
        // whether the section is invisible or was not created.
        const QQuickItem *item = window.find(name);
        return item && item->isVisible();
    }

private Q_SLOTS:
    void sectionFlags_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<int>("nounCells");
        QTest::addColumn<int>("adjectiveCells");
        QTest::addColumn<bool>("verbRecord");
        QTest::addColumn<QString>("flags"); // noun, adjective, verb as N A V or -
        QTest::addRow("noun with cells") << u"NOUN"_qs << 2 << 0 << false << u"N--"_qs;
        QTest::addRow("noun without cells") << u"NOUN"_qs << 0 << 0 << false << u"---"_qs;
        QTest::addRow("pronoun and adjective") << u"NPRO,ADJF"_qs << 2 << 2 << false << u"NA-"_qs;
        // PROPN contains "pro" once case is ignored, which is enough for the noun section to open.
        QTest::addRow("\"pro\" makes a noun") << u"PROPN"_qs << 2 << 0 << false << u"N--"_qs;
        QTest::addRow("adjective cells of a noun stay hidden") << u"NOUN"_qs << 0 << 2 << false << u"---"_qs;
        QTest::addRow("a verb needs only the record") << u"INFN"_qs << 0 << 0 << true << u"--V"_qs;
        // All three records are present here, so only the part of speech keeps the sections
        // closed.
        QTest::addRow("adverb") << u"ADVB"_qs << 2 << 2 << true << u"---"_qs;
    }
    void sectionFlags()
    {
        QFETCH(QString, pos);
        QFETCH(int, nounCells);
        QFETCH(int, adjectiveCells);
        QFETCH(bool, verbRecord);
        QFETCH(QString, flags);
        Json changes = Json::object();
        // Zero noun cells still give a record, with an empty cell list, so the "noun without
        // cells" row tests an empty table and not a missing one. Zero adjective cells leave the
        // adjective record out altogether.
        if (nounCells)
            changes["noun_declension"] = {{"pos", "NOUN"}, {"cells", panelCells(nounCells)}};
        else
            changes["noun_declension"] = {{"cells", Json::array()}};
        if (adjectiveCells)
            changes["adjective_declension"] = {{"cells", panelCells(adjectiveCells)}};
        // An empty object is enough: the verb section depends on the record being present, not on
        // its cells.
        if (verbRecord)
            changes["verb_conjugation"] = Json::object();
        MorphologyPanelState state;
        state.setResult(panelResult(pos.toStdString().c_str(), changes));
        // Joins the three answers into one string, so a failed row shows all of them at once: noun
        // and adjective open with the verb closed reads "NA-".
        const QString shownFlags = QString(state.hasNounDeclension() ? u'N' : u'-')
            + (state.hasAdjectiveDeclension() ? u'A' : u'-') + (state.hasVerbConjugation() ? u'V' : u'-');
        QCOMPARE(shownFlags, flags);
    }

    void lexemesAreMerged_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("kept"); // the prefix of the kept lexeme's forms
        QTest::addRow("more forms win, first place kept") << 3 << 5 << u"б"_qs;
        QTest::addRow("a tie keeps the earlier") << 4 << 4 << u"а"_qs;
        QTest::addRow("fewer forms lose") << 5 << 3 << u"а"_qs;
    }
    // The word дом comes twice with домик between, and two views must remain. With 3 and 5 forms
    // the second дом wins, so the forms start with б, yet the view keeps the first place and домик
    // stays second.
    void lexemesAreMerged()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, kept);
        const Json lexemes = Json::array({panelLexeme("дом", first, "а"), panelLexeme("домик", 1), panelLexeme("дом", second, "б")});
        const QList<MorphologyLexemeView> views =
            MorphologyPanelState::lexemeViews(panelResult("NOUN", Json::object(), lexemes).analysis->stemLexeme->lexemes);
        QCOMPARE(views.size(), 2);
        QCOMPARE(views[0].word, u"дом"_qs);
        QVERIFY(views[0].forms.first().startsWith(kept));
        QCOMPARE(views[1].word, u"домик"_qs);
    }

    void previewOfSixForms_data()
    {
        QTest::addColumn<int>("forms");
        QTest::addColumn<int>("preview");
        QTest::addColumn<QString>("more");
        QTest::addRow("six") << 6 << 6 << QString();
        QTest::addRow("seven") << 7 << 6 << u"还有 1 个词形，点击展开查看全部"_qs;
    }
    // The row with seven adds a repeated ф0 to ф0…ф6: eight entries, seven distinct forms, six in
    // the preview, and a text that speaks of one more. In the row with six the repeat must not
    // produce that text.
    void previewOfSixForms()
    {
        QFETCH(int, forms);
        QFETCH(int, preview);
        QFETCH(QString, more);
        Json lexeme = panelLexeme("дом", forms);
        lexeme["lexeme_forms"].push_back({{"word", "ф0"}}); // a repeat counts once
        const QList<MorphologyLexemeView> views = MorphologyPanelState::lexemeViews(
            panelResult("NOUN", Json::object(), Json::array({lexeme})).analysis->stemLexeme->lexemes);
        QCOMPARE(views[0].forms.size(), forms);
        QCOMPARE(views[0].preview.size(), preview);
        QCOMPARE(views[0].moreText, more);
    }

    // cacheVersion counts the computations, so the test can tell a reused cache from a fresh one:
    // it is 1 after the first result, still 1 when that result is set again, and 2 after another
    // one.
    void cacheFollowsTheResultObject()
    {
        ThemeService *theme = m_fixture->theme();
        QVERIFY(!theme->isDarkMode());
        MorphologyPanelState state;
        const SmartAnalysisResult first = panelResult("NOUN", {{"noun_declension", {{"cells", panelCells(2)}}}},
                                                      Json::array({panelLexeme("дом", 2)}));
        state.setResult(first);
        QCOMPARE(state.cacheVersion(), 1);
        // Opened now, to be found still open after the second result below.
        state.toggleLexeme(u"дом"_qs);
        // A redraw with the same result, even after a theme change, recomputes nothing.
        theme->toggleTheme();
        QVERIFY(theme->isDarkMode());
        // The QVariant holds a copy of `first`, and the state must still take it for the same
        // result, so what identifies a result has to survive copying.
        state.setSmartResult(QVariant::fromValue(first));
        QCOMPARE(state.cacheVersion(), 1);
        // The theme is dark by now, but the state keeps the value it had when the cache was made;
        // the next computation picks up the new one.
        QVERIFY(!state.dark());
        // Another result object with the same content is new; open lexemes stay open.
        state.setResult(panelResult("NOUN", Json::object(), Json::array({panelLexeme("дом", 2)})));
        QCOMPARE(state.cacheVersion(), 2);
        QVERIFY(state.dark());
        // The second result brings no noun declension, so a flag left over from the first would
        // show here.
        QVERIFY(!state.hasNounDeclension());
        QVERIFY(state.isExpanded(u"дом"_qs));
        state.toggleLexeme(u"дом"_qs);
        QVERIFY(!state.isExpanded(u"дом"_qs));
        // Called twice on purpose: expanding an open lexeme must leave it open, where a second
        // toggle would close it.
        state.expandLexeme(u"дом"_qs);
        state.expandLexeme(u"дом"_qs);
        QVERIFY(state.isExpanded(u"дом"_qs));
    }

    // Each row names just the sections that matter for its word; a section in neither list is not
    // checked.
    void sectionsPerFixture_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addRow("noun") << u"книга"_qs << QStringList{u"morphologyPos"_qs, u"nounTable"_qs, u"morphologyLexemes"_qs}
                              << QStringList{u"adjectiveTable"_qs, u"verbConjugation"_qs, u"morphologySpellCheck"_qs};
        QTest::addRow("adjective") << u"красивый"_qs << QStringList{u"adjectiveTable"_qs}
                                   << QStringList{u"nounTable"_qs, u"verbConjugation"_qs};
        QTest::addRow("verb") << u"делать"_qs << QStringList{u"verbCaption"_qs, u"presentTable"_qs, u"pastTable"_qs}
                              << QStringList{u"nounTable"_qs, u"adjectiveTable"_qs};
        QTest::addRow("adverb") << u"быстро"_qs << QStringList{u"morphologyPos"_qs}
                                << QStringList{u"morphologyDeclension"_qs};
        QTest::addRow("noun, animate") << u"друг"_qs << QStringList{u"nounTable"_qs} << QStringList{u"verbConjugation"_qs};
        QTest::addRow("verb without a pair") << u"работать"_qs << QStringList{u"presentTable"_qs}
                                             << QStringList{u"nounTable"_qs};
    }

    // What the development server's word books, lists, favourites and
    // dictionary entries show, it can analyse: every single word of its
    // fixtures has an analysis and a case-relation answer (an empty list for
    // a word that governs no case). The words of its texts are looked up
    // only, not analysed.
    void devServerKnowsItsWords()
    {
        QFile routes(QStringLiteral(QUEYAN_DEV_FIXTURES));
        QVERIFY(routes.open(QIODevice::ReadOnly));
        QFile morphology(QStringLiteral(QUEYAN_MORPHOLOGY_FIXTURES));
        QVERIFY(morphology.open(QIODevice::ReadOnly));
        const Json analyses = Json::parse(morphology.readAll().toStdString());
        // The other two fixtures are looked for in the directory of the morphology fixture, so the
        // three files have to stay together.
        QFile relationsFile(QFileInfo(morphology).dir().filePath(u"dev_case_relations.json"_qs));
        QVERIFY(relationsFile.open(QIODevice::ReadOnly));
        const Json relations = Json::parse(relationsFile.readAll().toStdString());
        QFile dictionaryFile(QFileInfo(morphology).dir().filePath(u"dev_dictionary_words.json"_qs));
        QVERIFY(dictionaryFile.open(QIODevice::ReadOnly));
        // The entries a look-up finds; a keyword that finds none is no word to analyse.
        const QString text = QString::fromUtf8(routes.readAll()) + QString::fromUtf8(dictionaryFile.readAll());
        QStringList missing;
        // Searches the raw text, so the depth of a key does not matter. The value may hold neither
        // a quote nor a space: "word": "книга" yields книга, while a phrase such as "мой дом" does
        // not match and is passed over.
        const QRegularExpression word(u"\"(?:word|wordText|queryWord)\":\\s*\"([^\" ]+)\""_qs);
        for (auto match = word.globalMatch(text); match.hasNext();) {
            const std::string found = match.next().captured(1).toStdString();
            // contains() is asked first, so at() is reached only for a word that is there.
            if (!analyses.contains(found) || !analyses.at(found).contains("smart-analysis"))
                missing.append(QString::fromStdString(found) + u" (analysis)");
            if (!relations.contains(found))
                missing.append(QString::fromStdString(found) + u" (case relations)");
        }
        // Misses are collected and reported together, so one run names each word that still needs
        // an entry.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
    }
    void sectionsPerFixture()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        const QmlWindow window = panelWindow(panelMerged(word.toStdString().c_str()));
        QVERIFY(window.ok());
        // The fetched list `shown` hides the helper of the same name in this method, hence the
        // qualified call.
        for (const QString &name : shown)
            QVERIFY2(TestMorphologyPanel::shown(window, name.toLatin1().constData()), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(!TestMorphologyPanel::shown(window, name.toLatin1().constData()), qPrintable(name));
    }

    // A result read from an empty object has no part of speech, forms or analysis, and each
    // section has to cope with that by staying hidden.
    void emptyResultShowsTheHeaderOnly()
    {
        const QmlWindow window = panelWindow(SmartAnalysisResult::fromJson(Json::object()));
        QVERIFY(window.ok());
        QVERIFY(shown(window, "morphologyHeader"));
        for (const char *name : {"morphologyPos", "morphologyNormalForms", "morphologyPosTagging", "morphologyDeclension",
                                 "morphologyRootAspect", "morphologyLexemes", "morphologySpellCheck"})
            QVERIFY2(!shown(window, name), name);
    }

    void rootSectionFollowsTheSwitch()
    {
        const QVariant rootAspect = QVariant::fromValue(
            RootAspectAnalysisResult::fromJson(panelFixture("делать", "root-aspect-analysis")));
        const SmartAnalysisResult smart = SmartAnalysisResult::fromJson(panelFixture("делать", "smart-analysis"));
        {
            // No settings controller is registered at this point, and the root section stays
            // hidden although the result is there. The inner scope destroys this window before the
            // controller is put in place.
            const QmlWindow window = panelWindow(smart, rootAspect);
            QVERIFY(!shown(window, "morphologyRootAspect"));
        }
        auto *settings = Registry::instance().put<StudySettingsController>(new StudySettingsController);
        // The switch can only be toggled, so its state is read first; toggling blindly could turn
        // it off.
        if (!settings->isRootAnalysisEnabled())
            settings->toggleRootAnalysis();
        const QmlWindow window = panelWindow(smart, rootAspect);
        QVERIFY(shown(window, "morphologyRootAspect"));
        QVERIFY(shown(window, "aspectBox"));
        // The aspect partner is analysed by the host.
        auto *partner = window.find("aspectPartnerTap");
        QVERIFY(partner && partner->isVisible());
        // mouseClick takes window coordinates, so a point 4 by 4 inside the item is mapped to the
        // scene. The count of 1 below shows that one click reports one word.
        QTest::mouseClick(window.window(), Qt::LeftButton, {}, partner->mapToScene({4, 4}).toPoint());
        QCOMPARE(window.property("lastTap").toString(), u"сделать"_qs);
        QCOMPARE(window.property("tapCount").toInt(), 1);
        Registry::instance().remove<StudySettingsController>();
    }

    void tapsAndLexemeToggles()
    {
        const QmlWindow window = panelWindow(panelMerged("книга"));
        QVERIFY(window.ok());
        // The "-" cells take no tap; a real form reports itself.
        const QList<QQuickItem *> taps = QmlWindow::itemsNamed(window.find("nounTable"), u"morphologyFormTap"_qs);
        QVERIFY(!taps.isEmpty());
        // Focus plus Return acts as the tap, which needs no position and covers keyboard use.
        // Which form comes first is left open; the test only asks that the reported word is not
        // empty.
        taps.first()->forceActiveFocus();
        QTest::keyClick(window.window(), Qt::Key_Return);
        QCOMPARE(window.property("tapCount").toInt(), 1);
        QVERIFY(!window.property("lastTap").toString().isEmpty());
        // A collapsed lexeme shows its preview; the header opens it all.
        QQuickItem *lexemes = window.find("morphologyLexemes");
        // Counted before the header is activated, as the number of forms to compare with
        // afterwards.
        const qsizetype collapsed = QmlWindow::itemsNamed(lexemes, u"lexemeForm"_qs).size();
        QQuickItem *header = QmlWindow::itemsNamed(lexemes, u"lexemeHeader"_qs).value(0);
        QVERIFY(header);
        header->forceActiveFocus();
        QTest::keyClick(window.window(), Qt::Key_Space);
        // The count may stay equal, because a lexeme of up to six forms already shows them all in
        // its preview.
        QTRY_VERIFY(QmlWindow::itemsNamed(lexemes, u"lexemeForm"_qs).size() >= collapsed);
        // Since the count above can be the same either way, the state's list of expanded lexemes
        // is what proves that the header opened one.
        QCOMPARE(window.find("panel")->findChild<MorphologyPanelState *>()->expandedLexemes().size(), 1);
    }
};

QY_REGISTER_TEST(TestMorphologyPanel);
#include "tst_morphology_panel.moc"
