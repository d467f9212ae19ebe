/*
 * Searches C++ sources as text for types defined under one qualified name in more than one file.
 * codeOf() reduces a source to its code, typesDefinedIn() walks the tokens with a stack of open
 * scopes and collects the types at namespace scope, and duplicates() turns the results of all
 * files into names with their files. Nothing is compiled: macros are not expanded, and as
 * preprocessor lines are dropped, both branches of a condition are read. planted() tries the scan
 * on small pairs of sources before theProgram() applies it to the source tree.
 */
#include "test_paths.h"
#include "test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

namespace {
// Where a type of namespace scope is defined: "<qualified name>" → files.
using Definitions = QMap<QString, QStringList>;

// The source without comments, string and character literals and
// preprocessor lines, so that only code is read for braces and names.
QString codeOf(const QString &source)
{
    QString code;
    code.reserve(source.size());
    const qsizetype n = source.size();
    bool lineStart = true;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        const QChar next = i + 1 < n ? source.at(i + 1) : QChar();
        // Indented directives are found too, since white space leaves lineStart set.
        if (lineStart && c == u'#') {
            // A backslash before the line break continues the directive, so a macro of several
            // lines is skipped whole. lineStart stays true, because the next line may be a
            // directive as well.
            while (i < n && !(source.at(i) == u'\n' && source.at(i - 1) != u'\\'))
                ++i;
            code += u'\n';
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c == u'\n')
            lineStart = true;
        if (c == u'/' && next == u'/') {
            while (i < n && source.at(i) != u'\n')
                ++i;
            code += u'\n';
            lineStart = true;
            continue;
        }
        if (c == u'/' && next == u'*') {
            // After the search i must end on the closing slash, as the loop steps on from there.
            // The space added below keeps the words on both sides apart. A comment without an end
            // drops the rest of the source.
            i = source.indexOf(u"*/"_qs, i + 2);
            if (i < 0)
                break;
            ++i;
            code += u' ';
            continue;
        }
        // Raw strings come before plain ones, because a quote or a backslash inside them has no
        // special meaning. The end is built from the delimiter: for R"x(a)x" it is )x". A name
        // that merely ends in R is not taken for the prefix.
        if (c == u'R' && next == u'"' && (i == 0 || !source.at(i - 1).isLetterOrNumber())) {
            const qsizetype open = source.indexOf(u'(', i + 2);
            if (open < 0)
                break;
            const QString close = u')' + source.mid(i + 2, open - i - 2) + u'"';
            i = source.indexOf(close, open);
            if (i < 0)
                break;
            i += close.size() - 1;
            code += u' ';
            continue;
        }
        // An apostrophe after a digit is a separator, as in 1'000, and opens no literal.
        if (c == u'"' || (c == u'\'' && !(i > 0 && source.at(i - 1).isDigit()))) {
            for (++i; i < n && source.at(i) != c; ++i) {
                // Steps over the escaped character, so an escaped quote does not end the literal.
                if (source.at(i) == u'\\')
                    ++i;
            }
            code += u' ';
            continue;
        }
        code += c;
    }
    return code;
}

// The types one file defines at namespace scope, outside anonymous
// namespaces, qualified by their namespaces. Nested types, types in
// functions and forward declarations are not counted.
QStringList typesDefinedIn(const QString &source)
{
    // The double colon is tried before the single character, so a lone colon stays a token of its
    // own, which can mark a definition below. Closing angle brackets come one by one, so >> ends
    // two template lists.
    static const QRegularExpression tokenPattern(u"[A-Za-z_][A-Za-z_0-9]*|::|\\S"_qs);
    QStringList tokens;
    for (auto it = tokenPattern.globalMatch(codeOf(source)); it.hasNext();)
        tokens.append(it.next().captured());

    struct Scope
    {
        bool namespaceScope;
        QString name; // empty for a transparent scope; "<anonymous>" hides what it holds
    };
    QList<Scope> scopes;
    // True when no scope is open, which is the global namespace. A single function, class or
    // anonymous namespace anywhere on the stack makes it false.
    const auto atNamespaceScope = [&] {
        return std::all_of(scopes.begin(), scopes.end(), [](const Scope &s) { return s.namespaceScope && s.name != u"<anonymous>"; });
    };
    const auto qualified = [&](const QString &name) {
        QStringList parts;
        for (const Scope &s : scopes) {
            if (!s.name.isEmpty())
                parts.append(s.name);
        }
        parts.append(name);
        return parts.join(u"::"_qs);
    };

    QStringList types;
    // Holds one scope at most. A brace that finds it empty belongs to a function body, an
    // initialiser or the like, and hides the types inside it.
    QList<Scope> pending; // the scope the next "{" opens
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &t = tokens.at(i);
        if (t == u"{") {
            scopes.append(pending.isEmpty() ? Scope {false, {}} : pending.constFirst());
            pending.clear();
            continue;
        }
        if (t == u"}") {
            if (!scopes.isEmpty())
                scopes.removeLast();
            continue;
        }
        if (t == u";")
            pending.clear();
        // Skips the parameter list together with lists nested in it, so that class T there is not
        // looked at as a type. i ends on the bracket that brings the depth back to 0.
        if (t == u"template" && i + 1 < tokens.size() && tokens.at(i + 1) == u"<") {
            int angle = 0;
            for (++i; i < tokens.size(); ++i) {
                if (tokens.at(i) == u"<")
                    ++angle;
                else if (tokens.at(i) == u">" && --angle == 0)
                    break;
            }
            continue;
        }
        // In extern "C" { the literal is already gone, taken out by codeOf(). The block is
        // transparent: its types count, and it adds nothing to their names.
        if (t == u"extern" && i + 1 < tokens.size() && tokens.at(i + 1) == u"{") {
            pending = {Scope {true, {}}};
            continue;
        }
        if (t == u"namespace") {
            QStringList name;
            qsizetype j = i + 1;
            // The parts of namespace A::B { are joined into one scope named A::B, so its types get
            // the same names as in two nested namespaces. An alias stops at the equals sign, a
            // using directive at the semicolon, and neither opens a scope.
            for (; j < tokens.size() && tokens.at(j) != u"{" && tokens.at(j) != u";" && tokens.at(j) != u"="; ++j) {
                if (tokens.at(j) != u"::" && tokens.at(j) != u"inline")
                    name.append(tokens.at(j));
            }
            if (j < tokens.size() && tokens.at(j) == u"{")
                pending = {Scope {true, name.isEmpty() ? u"<anonymous>"_qs : name.join(u"::"_qs)}};
            // One step back, so that the loop meets the stopping token itself and a brace opens
            // the pending scope.
            i = j - 1;
            continue;
        }
        const bool typeKey = t == u"class" || t == u"struct" || t == u"union" || t == u"enum";
        if (!typeKey || (i > 0 && (tokens.at(i - 1) == u"friend" || tokens.at(i - 1) == u"enum")))
            continue;
        qsizetype j = i + 1;
        if (t == u"enum" && j < tokens.size() && (tokens.at(j) == u"class" || tokens.at(j) == u"struct"))
            ++j;
        QString name;
        bool qualifiedName = false;
        // The last identifier wins, so a macro before the name is passed over: class API Card
        // final : gives Card.
        for (; j < tokens.size(); ++j) {
            const QString &u = tokens.at(j);
            if (u == u"::") {
                qualifiedName = true;
                continue;
            }
            if (!u.at(0).isLetter() && u.at(0) != u'_')
                break;
            if (u != u"final")
                name = u;
        }
        const QString stop = j < tokens.size() ? tokens.at(j) : QString();
        // The token after the name decides. A brace or a colon begins a definition; a semicolon
        // ends a forward declaration, a star or a parenthesis marks a use, and an opening angle
        // bracket a specialisation. A name written with :: is not counted either.
        const bool definition = stop == u"{" || stop == u":";
        if (definition && !name.isEmpty() && !qualifiedName) {
            if (atNamespaceScope())
                types.append(qualified(name));
            pending = {Scope {false, {}}};
        }
        i = j - 1;
    }
    return types;
}

// The qualified names defined in more than one file, each with its files.
Definitions duplicates(const QMap<QString, QString> &sources)
{
    // QMap iterates in key order, so the names and the files of each name come out sorted,
    // whatever the order of the directory walk.
    Definitions where;
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        for (const QString &type : typesDefinedIn(it.value())) {
            // A type met twice in one file, as in two branches of an #if, lists that file once and
            // is no duplicate by itself.
            if (!where[type].contains(it.key()))
                where[type].append(it.key());
        }
    }
    Definitions twice;
    for (auto it = where.begin(); it != where.end(); ++it) {
        if (it.value().size() > 1)
            twice.insert(it.key(), it.value());
    }
    return twice;
}
} // namespace

// Two types of one name in one program break the one-definition rule: the
// linker keeps one inline function of the name (a destructor, say) and runs
// it on the other type's objects. The program's sources define each type of
// namespace scope once.
class TestOneDefinition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds the text of two files and the names that must be reported for them.
    void planted_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("expected");
        const QString question = u"struct ListeningQuestion\n{\n    QStringList options;\n};\n"_qs;
        QTest::addRow("same struct in two headers") << question << question << QStringList {u"ListeningQuestion"_qs};
        QTest::addRow("a class and a struct")
            << u"class Card : public QObject { Q_OBJECT };"_qs << u"struct Card final { int n; };"_qs
            << QStringList {u"Card"_qs};
        QTest::addRow("in one named namespace")
            << u"namespace Quiz { struct Item { int a; }; }"_qs << u"namespace Quiz {\nstruct Item\n{ int b; };\n}"_qs
            << QStringList {u"Quiz::Item"_qs};
        QTest::addRow("enums too") << u"enum class Kind { a, b };"_qs << u"enum class Kind : int { c };"_qs
                                   << QStringList {u"Kind"_qs};
        QTest::addRow("other namespaces") << u"namespace A { struct Item {}; }"_qs << u"namespace B { struct Item {}; }"_qs
                                          << QStringList {};
        QTest::addRow("anonymous namespaces")
            << u"namespace { struct Row { int a; }; }"_qs << u"namespace {\nstruct Row { int b; };\n}"_qs << QStringList {};
        // The second file does define Row, so the case fails as soon as the first file's forward
        // declaration or pointer is counted as a definition.
        QTest::addRow("declarations and uses")
            << u"struct Row;\nclass Card;\nstruct Row *p = nullptr;\nfriend class Card;"_qs
            << u"struct Row { int a; };"_qs << QStringList {};
        // The first file yields only A and the second only Row2.
        QTest::addRow("nested, local, in strings and comments")
            << u"class A { struct Row { int a; }; };\nvoid f() { struct Row { int b; }; }"_qs
            << u"// struct Row { }\nconst char *s = \"struct Row {\";\nstruct Row2 { };"_qs << QStringList {};
        // Box counts for the first file, where the template is defined, but not for its
        // specialisation in the second. The specialisations of hash count in neither file.
        QTest::addRow("template parameters and specialisations")
            << u"template<class T, typename U = int> struct Box { T t; };\ntemplate<> struct std::hash<Row> { };"_qs
            << u"template<> struct Box<int> { };\nnamespace std { template<> struct hash<Row> { }; }"_qs
            << QStringList {};
    }
    void planted()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, expected);
        const Definitions twice = duplicates({{u"a.h"_qs, first}, {u"b.h"_qs, second}});
        QCOMPARE(twice.keys(), expected);
    }

    // The program as it is: every file of src/ (its helper process is a
    // program of its own).
    void theProgram()
    {
        QMap<QString, QString> sources;
        const QString root = QStringLiteral(QUEYAN_SOURCE_DIR "/src");
        for (QDirIterator it(root, {u"*.h"_qs, u"*.cpp"_qs}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            if (path.contains(u"/speech/offline_helper/"_qs))
                continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            sources.insert(path.mid(root.size() + 1), QString::fromUtf8(file.readAll()));
        }
        // A wrong root would give no files, hence no duplicates and a pass; the lower bound rules
        // that out.
        QVERIFY(sources.size() > 500);
        const Definitions twice = duplicates(sources);
        // All names are gathered before the check, so that one failure shows every duplicate with
        // its files.
        QStringList lines;
        for (auto it = twice.begin(); it != twice.end(); ++it)
            lines.append(it.key() + u": "_qs + it.value().join(u", "_qs));
        QVERIFY2(lines.isEmpty(), qPrintable(u"types defined twice:\n"_qs + lines.join(u'\n')));
    }
};

QY_REGISTER_TEST(TestOneDefinition);
#include "tst_one_definition.moc"
