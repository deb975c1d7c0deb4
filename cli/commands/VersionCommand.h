#pragma once

class CliCommandRun;

// version: the analyser's version, from the version query alone.
int VersionCommand(CliCommandRun &run);
