#pragma once

class QWidget;

// Shows the window and runs the event loop until its first paint has been done on an
// exposed window, or the time-out passes. True when it was painted.
bool showAndWaitForFirstPaint(QWidget &window, int timeoutMs);
