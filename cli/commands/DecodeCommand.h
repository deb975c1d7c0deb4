#pragma once

class CliCommandRun;

// decode: a backup's tables into table files, as the window reads and saves them.
int DecodeCommand(CliCommandRun &run);
