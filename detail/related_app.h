#pragma once
// Starting the application related to the record shown (the operation
// panel's launch button and the General page's "R"): the program with the
// record's file as its one argument; a program record (kind 4) runs the
// program itself. Nothing is started for an empty program, and a start
// that fails is not reported; the window hears nothing when the program
// ends.

#include <QString>

struct DetailRecord;

void LaunchRelatedApplication(const QString& strProgram, const DetailRecord& record);
