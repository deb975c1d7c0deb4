#pragma once

class CliCommandRun;

// ports: the serial ports this computer has, with what the system says of each.
int PortsCommand(CliCommandRun &run);
