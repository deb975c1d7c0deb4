#include "PortChooserEntries.h"

#include <QCollator>
#include <QLocale>

PortChooserEntries PortChooserEntries::of(const QStringList &present, const QString &chosen)
{
    PortChooserEntries result;
    for (const QString &name : present)
        result.entries.append({name, true});
    if (chosen.isEmpty()) {
        result.chosen = result.entries.isEmpty() ? -1 : 0;
        return result;
    }
    const qsizetype found = present.indexOf(chosen, 0);
    if (found >= 0) {
        result.chosen = int(found);
        return result;
    }
#ifdef Q_OS_WIN
    for (qsizetype i = 0; i < present.size(); ++i) {
        if (present[i].compare(chosen, Qt::CaseInsensitive) == 0) {
            result.chosen = int(i);
            return result;
        }
    }
#endif
    // Where the port list's own order would put it.
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    qsizetype place = 0;
    while (place < present.size() && collator.compare(present[place], chosen) < 0)
        ++place;
    result.entries.insert(place, {chosen, false});
    result.chosen = int(place);
    return result;
}
