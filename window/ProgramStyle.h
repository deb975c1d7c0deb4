#pragma once

// The look of the program's windows. On Windows the windowsvista style on every version:
// the window's controls have fixed sizes in pixels, laid out for the system's classic
// metrics, which that style keeps (it draws with the system's own theme, so the controls
// still look like those of the Windows they run on). Qt 6.8 would pick its windows11
// style on Windows 11, whose wider padding narrows the port chooser and the device number
// box, and whose arrows need a font that not every system has. Elsewhere the platform's.
void UseProgramStyle();
