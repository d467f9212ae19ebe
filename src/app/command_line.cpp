/*
 * Turns the arguments of one start into an action, the text to print and nothing else; printing
 * and exiting are left to the caller. parse() serves two passes with one set of rules: the loose
 * one knows the GUI's options too and fails only on an unknown one, the strict one reports every
 * parse error and a second link. An empty result means Run, the default action.
 */
#include "command_line.h"

#include <QCommandLineParser>

QString CommandLine::helpText()
{
    return QStringLiteral("用法：queyan [选项] [链接]\n"
                          "雀言坊：俄语学习。\n"
                          "\n"
                          "选项：\n"
                          "  -h, --help             显示本帮助并退出\n"
                          "  -v, --version          显示版本并退出\n"
                          "  --shared-text <文本>   在词典中查询分享来的文字\n"
                          "\n"
                          "参数：\n"
                          "  链接                   queyan:// 或 russian:// 链接，在词典中打开查询\n"
                          "\n"
                          "程序已在运行时，链接和文字交给正在运行的程序。\n");
}

namespace {
// The options the GUI application takes for itself, with a value and
// without: before it has taken them they are known, so that any other
// option fails there, before a display is needed.
const QStringList guiOptionsWithValue{u"platform"_qs, u"platformpluginpath"_qs, u"platformtheme"_qs, u"plugin"_qs,
                                      u"qmljsdebugger"_qs, u"qwindowgeometry"_qs, u"geometry"_qs, u"qwindowtitle"_qs,
                                      u"title"_qs, u"qwindowicon"_qs, u"icon"_qs, u"session"_qs, u"display"_qs,
                                      u"name"_qs};
const QStringList guiFlags{u"reverse"_qs, u"testability"_qs, u"nograb"_qs, u"dograb"_qs, u"sync"_qs};
} // namespace

CommandLine CommandLine::parse(const QStringList &arguments, const QString &version, bool strict)
{
    QCommandLineParser parser;
    // Reads "-platform" as one long name; the parser's default would split it into the single
    // letters p, l, a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption showVersion(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption sharedText(QStringLiteral("shared-text"), QString(), QStringLiteral("text"));
    parser.addOptions({help, showVersion, sharedText});
    if (!strict) {
        // Declared with a value, so that in "-platform xcb" the word "xcb" belongs to the option
        // and is not taken for a link.
        for (const QString &name : guiOptionsWithValue)
            parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
        for (const QString &name : guiFlags)
            parser.addOption(QCommandLineOption(name));
    }
    parser.addPositionalArgument(QStringLiteral("link"), QString(), QStringLiteral("[link]"));
    const bool parsed = parser.parse(arguments);

    // Asked before `parsed` is looked at, so "--help" prints the help even beside an unknown
    // option, and wins over "--version".
    if (parser.isSet(help))
        return {Action::Print, helpText()};
    if (parser.isSet(showVersion))
        return {Action::Print, u"雀言坊 " + version + u'\n'};
    // Before the GUI application only an unknown option ends the start; the
    // rest (an option's missing value, two links) waits for the strict pass.
    if (!strict && (parsed || parser.unknownOptionNames().isEmpty()))
        return {};
    const QString again = QStringLiteral("运行 queyan --help 查看用法。\n");
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        // With no unknown name the fault is another one, such as a missing value, and the parser's
        // own text tells it. Otherwise the first unknown name is shown with its dashes put back:
        // "x" as "-x", "foo" as "--foo".
        const QString what = unknown.isEmpty()
                                 ? QString(u"命令行有误：" + parser.errorText())
                                 : QString(u"未知选项：" + (unknown.first().size() == 1 ? u"-"_qs : u"--"_qs)
                                           + unknown.first());
        return {Action::Fail, u"queyan：" + what + u'\n' + again};
    }
    // One link or none passes; two or more fail.
    if (parser.positionalArguments().size() > 1)
        return {Action::Fail, u"queyan：只能给一个链接\n" + again};
    return {};
}
