#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of one start (the program's name first):
// "--help" and "--version" print and end it, an unknown option is an error
// on stderr, anything else runs the program (its link goes to
// DeepLinkChannel::Launch). Runs without an application object, so "--help"
// and an unknown option work where no window can open.
struct CommandLine
{
    enum class Action { Run, Print, Fail };

    Action action = Action::Run;
    // For Print the text for stdout, for Fail the one for stderr.
    QString output;

    // `strict`: after the GUI application has taken its own options
    // (-platform, -qwindowgeometry…), everything is checked. Before it, an
    // option that is neither ours nor the GUI's fails too, so it is reported
    // where no display is.
    static CommandLine parse(const QStringList &arguments, const QString &version, bool strict);
    static QString helpText();

    // Exit codes of a start that ends here.
    static constexpr int printedCode = 0;
    static constexpr int failedCode = 2;
};
