#pragma once

#include <QString>
#include <QTemporaryDir>

// Temporary folders for running the window as a service engineer would: a program
// folder holding the marker file, and a working folder holding the three table files
// with a plausible calibration.
class ServiceFolders
{
public:
    // Throws std::runtime_error when the folders or files cannot be made.
    ServiceFolders();

    QString programFolder() const;
    QString workFolder() const;
    // A path for the simulator's link to its pseudo-terminal.
    QString portLink() const;

private:
    QTemporaryDir m_root;
};
