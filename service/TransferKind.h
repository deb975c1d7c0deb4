#pragma once

// What a transfer of a command does; a front end shows its progress by it (the window
// picks the gauge's colour).
enum class TransferKind {
    IdentityRead, // the analyser's identity bytes, before a write that needs them
    Read,         // the identity and service areas, for a backup or a comparison
    Write,        // the service calibration
    Erase,        // the calibration block, filled with FF
};
