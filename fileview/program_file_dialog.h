#pragma once
// The file dialog that picks a program for the application list: opening
// an existing file, titled "ｱﾌﾟﾘｹｰｼｮﾝの追加", with the program file types
// of the string table and "*.exe" offered first.

#include "platform/core/wintypes.h"

#include <QString>

class QWidget;

// TRUE with the chosen file's full path in *pPath; FALSE when cancelled
// (*pPath unchanged).
BOOL ChooseProgramFile(QWidget* pOwner, QString* pPath);
