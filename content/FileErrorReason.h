#pragma once

#include <QString>

class QFileDevice;

// What the system said of a file's last failure, as Qt gives it; empty when there was no
// failure or the system gave no reason. Qt then says its own "Unknown error", in the
// language of the Qt translation loaded, which is no reason to show.
QString FileErrorReason(const QFileDevice &file);
