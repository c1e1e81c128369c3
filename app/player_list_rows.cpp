/*
 * Builds and searches the rows of the play list, keeping the column order in one place so that the
 * path search reads the same column that the append step writes.
 */
#include "app/player_list_rows.h"

#include <QTreeWidget>

#include <algorithm>

namespace {

enum PlayerColumn { COL_NAME = 0, COL_PATH = 1, COL_SIZE = 2, COL_TIME = 3, COL_TYPE = 4 };

} // namespace

int PlayerSoundKind(const QString& strExtension)
{
    const QString strExt = strExtension.toUpper();
    if (strExt == QLatin1String("MID") || strExt == QLatin1String("MIDI"))
        return 1;
    if (strExt == QLatin1String("CDA"))
        return 2;
    return 0;
}

bool IsPathInPlayerList(const QTreeWidget* pList, const QString& strPath)
{
    // A null list skips the loop and counts as holding nothing. The comparison is case-sensitive.
    for (int i = 0; pList && i < pList->topLevelItemCount(); ++i) {
        if (pList->topLevelItem(i)->text(COL_PATH) == strPath)
            return true;
    }
    return false;
}

long AppendPlayerListRow(QTreeWidget* pList, const PlayerListEntry& entry)
{
    // Seconds are rounded down: 2999 ms gives "2 Sec" and 400 ms gives "1 Sec". A negative time
    // keeps "? Sec" and returns 0.
    long nSeconds = 0;
    QString strTime = QStringLiteral("? Sec");
    if (entry.nPlayTimeMs >= 0) {
        // A sound shorter than a second still counts as one.
        nSeconds = std::max(entry.nPlayTimeMs / 1000, 1L);
        strTime = QStringLiteral("%1 Sec").arg(nSeconds);
    }
    // Constructing the item with the list as parent appends it and gives the list ownership. A
    // path already listed gets a second row.
    auto* pItem = new QTreeWidgetItem(pList);
    pItem->setText(COL_NAME, entry.strName);
    pItem->setData(COL_NAME, Qt::UserRole, PlayerSoundKind(entry.strExtension));
    pItem->setText(COL_PATH, entry.strPath);
    pItem->setText(COL_SIZE, QStringLiteral("%1 Byte").arg(entry.nSize));
    pItem->setText(COL_TIME, strTime);
    pItem->setText(COL_TYPE, entry.strExtension);
    return nSeconds;
}
