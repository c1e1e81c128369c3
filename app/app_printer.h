#pragma once
// The program's printer: the one chosen with the printer set-up command.
// Printing and print preview start from it, so a choice made there holds
// for the rest of the run.

class QPrinter;

QPrinter& AfxGetAppPrinter();
