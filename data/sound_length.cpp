/*
 * Finds how long a sound plays by choosing a device from the file's extension, opening it, asking
 * for the length and closing it again. Failures travel as -1 through the helpers up to the row,
 * where GetSoundLength also turns them into FALSE.
 */
#include "data/sound_length.h"

#include "app/sound/mci_object.h"
#include "data/main_set.h"
#include "fileview/paths/path_names.h"

namespace {

long CdTrackLength(const QString& strPath)
{
    const int nTrack = CdTrackFromFileName(strPath);
    if (nTrack < 1)
        return -1;
    CMCIObject mci;
    if (!mci.OpenDevice(QStringLiteral("cdaudio")))
        return -1;
    // A track the disc does not hold has no length (asking would only
    // raise the device's error box).
    if (DWORD(nTrack) > mci.GetStatus(MCI_STATUS_NUMBER_OF_TRACKS)) {
        // The device is open by now, so this early exit has to close it as well.
        mci.Close();
        return -1;
    }
    int nMinute = 0;
    int nSecond = 0;
    mci.GetTrackLength(nTrack, &nMinute, &nSecond);
    mci.Close();
    // Minutes and seconds become milliseconds: 3 minutes 25 seconds give 180000 + 25000 = 205000.
    return long(nMinute) * 60000 + long(nSecond) * 1000;
}

long FileLength(const QString& strPath, BOOL bMidi)
{
    CMCIObject mci;
    if (!mci.OpenFile(strPath, bMidi))
        return -1;
    const long nLength = long(mci.GetLength());
    mci.Close();
    return nLength;
}

} // namespace

long ReadSoundLength(const QString& strPath)
{
    const QString strExt = GetExtension(strPath, FALSE).toUpper();
    if (strExt == QLatin1String("WAV"))
        return FileLength(strPath, FALSE);
    if (strExt == QLatin1String("MID") || strExt == QLatin1String("MIDI"))
        return FileLength(strPath, TRUE);
    if (strExt == QLatin1String("CDA"))
        return CdTrackLength(strPath);
    return -1;
}

BOOL GetSoundLength(const QString& strPath, CMainSet* pSet)
{
    if (!pSet)
        return FALSE;
    const long nLength = ReadSoundLength(strPath);
    // Stored on failure too, so the row then holds -1 and not an earlier length. The row is only
    // changed in memory here; saving it is left to the caller.
    pSet->m_PlayTime = nLength;
    return nLength >= 0 ? TRUE : FALSE;
}
