#include "ServiceFolders.h"

#include "CalibrationTables.h"
#include "TableFileFormat.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

ServiceFolders::ServiceFolders()
{
    if (!m_root.isValid() || !QDir(m_root.path()).mkdir(QStringLiteral("program"))
        || !QDir(m_root.path()).mkdir(QStringLiteral("work")))
        throw std::runtime_error("cannot make the temporary folders");
    // Other users may pass through, not list: a test acting as another user reaches the
    // program and working folders once it has opened them to that user.
    QFile::setPermissions(m_root.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                              | QFile::ExeOther);
}

QString ServiceFolders::programFolder() const
{
    return m_root.filePath(QStringLiteral("program"));
}

QString ServiceFolders::workFolder() const
{
    return m_root.filePath(QStringLiteral("work"));
}

QString ServiceFolders::portLink() const
{
    return m_root.filePath(QStringLiteral("analyser"));
}

void ServiceFolders::putMarker() const
{
    writeFile(QDir(programFolder()).filePath(QStringLiteral("qvz")), {});
}

void ServiceFolders::writeTableFiles(const CalibrationTables &tables) const
{
    const QDir work(workFolder());
    writeFile(work.filePath(CoefficientsFileName), tableFileBytes(tables.coefficients));
    writeFile(work.filePath(ConstantsFileName), tableFileBytes(tables.constants));
    writeFile(work.filePath(DisplayFileName), tableFileBytes(tables.display));
}

void ServiceFolders::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error(qPrintable(path + QStringLiteral(": ") + file.errorString()));
}

QByteArray ServiceFolders::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CurrentFolderScope::CurrentFolderScope(const QString &folder)
    : m_previous(QDir::currentPath())
{
    if (!QDir::setCurrent(folder))
        throw std::runtime_error(qPrintable(QStringLiteral("cannot enter ") + folder));
}

CurrentFolderScope::~CurrentFolderScope()
{
    QDir::setCurrent(m_previous);
}
