#pragma once

class CliCommandRun;

// verify: the analyser's service areas compared with a backup or with table files.
int VerifyCommand(CliCommandRun &run);
