#include "SerialPortList.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <stdexcept>

#ifdef Q_OS_WIN
#include <windows.h>
#include <vector>
#else
#include <QSerialPortInfo>
#endif

namespace {

#ifdef Q_OS_WIN

// The data of every value of HKLM\hardware\devicemap\serialcomm, in registry order.
// A missing key gives no names.
QStringList presentPortNames()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"hardware\\devicemap\\serialcomm", 0, KEY_READ, &key)
        != ERROR_SUCCESS)
        return {};
    struct KeyCloser
    {
        HKEY key;
        ~KeyCloser() { RegCloseKey(key); }
    } closer{key};

    DWORD maxNameChars = 0;
    DWORD maxDataBytes = 0;
    if (RegQueryInfoKeyW(key,
                         nullptr,
                         nullptr,
                         nullptr,
                         nullptr,
                         nullptr,
                         nullptr,
                         nullptr,
                         &maxNameChars,
                         &maxDataBytes,
                         nullptr,
                         nullptr)
        != ERROR_SUCCESS)
        return {};

    QStringList names;
    std::vector<wchar_t> name(maxNameChars + 1);
    std::vector<BYTE> data(maxDataBytes + sizeof(wchar_t));
    for (DWORD index = 0;; ++index) {
        DWORD nameChars = DWORD(name.size());
        DWORD dataBytes = DWORD(data.size());
        DWORD type = 0;
        const LONG status = RegEnumValueW(
            key, index, name.data(), &nameChars, nullptr, &type, data.data(), &dataBytes);
        if (status != ERROR_SUCCESS)
            break;
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            const QString valueName = QString::fromWCharArray(name.data(), int(nameChars));
            throw std::runtime_error(
                QStringLiteral("Invalid data type for '%1'").arg(valueName).toStdString());
        }
        QString port = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(data.data()),
                                               int(dataBytes / sizeof(wchar_t)));
        // Registry strings usually, but not always, carry their terminating null.
        const int end = port.indexOf(QChar(0));
        if (end >= 0)
            port.truncate(end);
        names.append(port);
    }
    return names;
}

#else

QStringList presentPortNames()
{
    QStringList names;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        names.append(info.portName());
    // Lets a simulated analyser's pseudo-terminal be offered beside the real ports.
    const QStringList extra = qEnvironmentVariable("EXTRA_SERIAL_PORTS").split(QLatin1Char(','));
    for (const QString &name : extra) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            names.append(trimmed);
    }
    return names;
}

#endif

bool needsQuotes(const QString &name)
{
    if (name.isEmpty())
        return true;
    return std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() <= 0x20 || c == QLatin1Char('"') || c == QLatin1Char(',')
            || c.category() == QChar::Other_Control;
    });
}

}

QStringList SerialPortNames()
{
    return SortPortNames(presentPortNames());
}

QString EnumSerialPorts()
{
    return CommaText(SerialPortNames());
}

QStringList SortPortNames(const QStringList &names)
{
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);

    QStringList sorted;
    for (const QString &name : names) {
        const auto place = std::lower_bound(sorted.begin(),
                                            sorted.end(),
                                            name,
                                            [&](const QString &a, const QString &b) {
                                                return collator.compare(a, b) < 0;
                                            });
        if (place != sorted.end() && collator.compare(*place, name) == 0)
            continue;
        sorted.insert(place, name);
    }
    return sorted;
}

QString CommaText(const QStringList &names)
{
    QStringList fields;
    fields.reserve(names.size());
    for (const QString &name : names) {
        if (needsQuotes(name)) {
            QString quoted = name;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            fields.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
        } else {
            fields.append(name);
        }
    }
    return fields.join(QLatin1Char(','));
}
