#pragma once

// Whether a text is one of the version query's port-library errors on a port: what failed
// (the purge, the write or the read), then the library's own words in brackets. Which
// operation fails first when the line hangs up depends on the platform, so any of the three
// is right. For suites that link the service layer.
#include "ComPort.h"
#include "UserTexts.h"

#include <QStringList>

#include <gtest/gtest.h>

inline ::testing::AssertionResult IsVersionQueryPortError(const QString &text, const QString &port)
{
    QStringList failures;
    for (const auto operation : {ComPortError::Operation::Purge,
                                 ComPortError::Operation::Write,
                                 ComPortError::Operation::Read})
        failures.append(
            UserTexts::versionQueryPortError(port, ComPortError(port, operation, QString())));
    const QString line = text.trimmed();
    if (failures.contains(line.section(QStringLiteral(" ("), 0, 0))
        && line.endsWith(QLatin1Char(')')))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not a version query's port error on "
                                         << port.toStdString() << ": " << text.toStdString();
}
