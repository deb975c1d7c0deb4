#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

// Qt's own texts (the standard buttons of boxes, the command-line parser's headings and
// errors) in the language, from Qt's translations: Debian's on Linux, translations/
// beside the program where its Qt DLLs are (Windows). Installed for as long as the
// returned translator lives; none when there is no translation to load.
std::unique_ptr<QTranslator> InstallQtTranslation(const QLocale &language);
