#pragma once

class CliCommandRun;

// write: the tables of a folder into the analyser's service calibration, as the window's
// Write does.
int WriteCommand(CliCommandRun &run);
