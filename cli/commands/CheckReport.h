#pragma once

#include "JournalRecord.h"

class CliCommandRun;
struct CalibrationCheck;

// What a comparison found (verify, a write's --verify), as lines and an object; the exit
// status tells match or mismatch. record: the command's, which the comparison completes
// before the journal keeps it; againstTables: the calibration date is said too.
int ReportCheck(CliCommandRun &run, JournalRecord record, const CalibrationCheck &check,
                bool againstTables);
