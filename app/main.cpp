#include "Unit1.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/viron7-service.png")));

    // The standard buttons of the message boxes ("Yes", "No") in the user's language. Beside
    // a program that has its Qt DLLs next to it (as on Windows), Qt takes translations/ there.
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(),
                            QStringLiteral("qtbase"),
                            QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslations);

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
