#pragma once

class CliCommandRun;

// backup: the analyser's identity and service areas into a backup file.
int BackupCommand(CliCommandRun &run);
