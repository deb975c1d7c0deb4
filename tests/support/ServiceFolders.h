#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

struct CalibrationTables;

// Temporary folders for running the window as a service engineer would: a program
// folder, where the marker file goes, and a working folder, where the table files go.
// Every failure throws std::runtime_error.
class ServiceFolders
{
public:
    ServiceFolders();

    QString programFolder() const;
    QString workFolder() const;
    // A path for the simulator's link to its pseudo-terminal.
    QString portLink() const;

    // The marker file that shows the table pages.
    void putMarker() const;
    // The three table files in the working folder.
    void writeTableFiles(const CalibrationTables &tables) const;

    static void writeFile(const QString &path, const QByteArray &bytes);
    // Empty when the file cannot be read.
    static QByteArray readFile(const QString &path);

private:
    QTemporaryDir m_root;
};

// Makes a folder the current working directory for as long as it lives.
class CurrentFolderScope
{
public:
    explicit CurrentFolderScope(const QString &folder);
    ~CurrentFolderScope();

    CurrentFolderScope(const CurrentFolderScope &) = delete;
    CurrentFolderScope &operator=(const CurrentFolderScope &) = delete;

private:
    const QString m_previous;
};
