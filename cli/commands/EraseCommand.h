#pragma once

class CliCommandRun;

// erase: the analyser's calibration block full of FF, as the window's Erase does.
int EraseCommand(CliCommandRun &run);
