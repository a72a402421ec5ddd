// SPDX-License-Identifier: GPL-3.0-or-later
#include "InformationRequest.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

// Answers the help and version options with text on standard output and the exit status 0. isAsked
// compares the raw arguments, so it needs no application object; answer then lets Qt's parser read
// the same arguments again and choose between the help text and a line of name and version. The
// names here are written without dashes and appear with them in isAsked, so a new spelling has to
// be added in both places.
const QStringList helpNames{QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")};

} // namespace

bool InformationRequest::isAsked(int argc, char **argv)
{
    for (int index = 1; index < argc; ++index) {
        for (const char *name : {"-?", "-h", "--help", "-v", "--version"}) {
            if (std::strcmp(argv[index], name) == 0)
                return true;
        }
    }
    return false;
}

int InformationRequest::answer()
{
    QCoreApplication::setApplicationName(QStringLiteral("almavera"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ALMAVERA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes a one-page year calendar with a photograph: opens the portrait page window,\n"
        "whose menus set the year, the picture, the fonts and the colours, save the page\n"
        "as a BMP or JPEG file and print it. almavera-render makes the same pages without\n"
        "a display."));
    // Qt's own help option would also offer --help-all, for options the program does not
    // document.
    const QCommandLineOption help(helpNames, QStringLiteral("Displays this help."));
    parser.addOption(help);
    parser.addVersionOption();
    // Other arguments (Qt's own options among them) change nothing of the answer.
    parser.parse(QCoreApplication::arguments());
    // Help is tested first and wins when both are asked: "-v --help" prints the help text, not the
    // version.
    const QString text = parser.isSet(help)
        ? parser.helpText()
        : QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
    std::fputs(qPrintable(text), stdout);
    return 0;
}
