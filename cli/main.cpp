#include "CliProgram.h"
#include "QtTranslation.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("viron7-cli"));
    // The command-line parser's own headings and errors, in the language of every other
    // text of the program.
    const auto qtTexts = InstallQtTranslation(QLocale(QLocale::Russian, QLocale::Russia));
    return CliProgram::run(QCoreApplication::arguments());
}
