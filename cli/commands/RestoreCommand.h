#pragma once

class CliCommandRun;

// restore: a backup's service areas back into the analyser; its own identity stays.
int RestoreCommand(CliCommandRun &run);
