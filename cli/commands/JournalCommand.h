#pragma once

class CliCommandRun;

// journal: the service journal's records that the filters let through, as a table, as
// JSON, or into a CSV file.
int JournalCommand(CliCommandRun &run);
