#pragma once

#include "CommandOutcome.h"
#include "DeviceImage.h"
#include "ServiceCommandUser.h"

// The three tables into the image as the Write command sends them, all but the identity
// in the block, which comes from the analyser: the coefficients into the calibration block
// of the service mode, the constants with today's month and year, the display mask. Ends
// at the first bad value, named by its row; refuses tables whose files could not be read.
CommandOutcome EncodeCalibration(const CalibrationInput &input, DeviceImage &image);
