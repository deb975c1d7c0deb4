#pragma once

#include "AddressRanges.h"
#include "DeviceImage.h"

#include <QByteArray>
#include <QtGlobal>

// Where the service calibration lives in the analyser's memory, and the two block
// operations that are not table encoders. Everything works on the tool's copy of
// the memory only; the caller starts the transfers.

// The only calibration slot the tool writes or erases.
constexpr quint16 ServiceMode = 10;

constexpr quint16 IdentityAreaAddress = 2096;
constexpr int IdentityAreaSize = 20;
constexpr quint16 ConstantsAreaAddress = 2152;
constexpr int ConstantsAreaSize = 72;
constexpr int CalibrationBlockSize = 250;
constexpr int DisplayMaskSize = 4;
constexpr int ServiceWriteByteCount = DisplayMaskSize + CalibrationBlockSize + ConstantsAreaSize;

// First address of the calibration block of a mode: 4096 + 250 * (mode - 1), in 16 bits.
quint16 CalibrationBlockAddress(quint16 mode);

// Address of the display mask entry of a mode: 224 + 4 * (mode - 1), in 16 bits.
quint16 DisplayMaskAddress(quint16 mode);

// True when both the calibration block and the display mask entry of the mode lie
// wholly inside the image. The 16-bit addresses of many modes do not; every
// operation below then leaves the image alone and reports that.
bool ModeFitsImage(quint16 mode);

// Fills the calibration block of the mode with FF and returns the one range to write
// (block address to block address + 249). Empty when the mode does not fit the image.
AddressRanges FillErasedBlock(DeviceImage &image, quint16 mode);

// Copies the identity bytes held in the image into the calibration block of the mode:
// bytes 12-19 to block offsets 2-9, bytes 0-11 to offsets 10-21. False, with nothing
// changed, when the mode does not fit the image.
bool MergeIdentity(DeviceImage &image, quint16 mode);

// The identity bytes held in the image.
QByteArray IdentityOf(const DeviceImage &image);

// The range read before every service write: the identity bytes.
AddressRanges IdentityReadRange();

// The ranges of a service write, in the order they are sent: the display mask entry,
// the calibration block and the constants area. Empty when the mode does not fit the image.
// ServiceWriteByteCount bytes for every mode that fits.
AddressRanges ServiceWriteRanges(quint16 mode);
