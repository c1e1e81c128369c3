/*
 * Adds one catalogue record for a prepared file. RegisterFile picks a method by record type, and
 * each of these calls AddRecord with a function that fills the columns of its kind and makes the
 * thumbnail. AddRecord takes a new id, starts a row in the document's main set, writes the common
 * columns, runs that function and then updates or cancels. The id counter lives in the document's
 * m_maxIDSet and moves on before the row is written, so cancelling a row does not give its id
 * back.
 */
#include "data/file_registrar.h"

#include "data/field_items.h"
#include "data/held_ids.h"
#include "data/lumarion_doc.h"
#include "data/register_commits.h"
#include "data/sound_length.h"
#include "data/thumbnail_maker.h"
#include "data/video_facts.h"
#include "fileview/paths/path_names.h"
#include "fileview/paths/registration_volumes.h"
#include "platform/core/msgbox.h"
#include "res/strings.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace {

// Today's local date. Asking the clock is cheap, the local date of a moment
// is not (a time-zone conversion), so the date is kept until the moment its
// day ends, or the clock goes back before it began, or a minute has passed
// (the time zone may change).
QDate Today()
{
    // Kept per thread, so the cached date and its limits need no lock.
    thread_local QDate today;
    thread_local qint64 nValidFrom = 0, nValidUntil = 0;
    constexpr qint64 kRecheckMs = 60 * 1000;
    const qint64 nNow = QDateTime::currentMSecsSinceEpoch();
    if (!today.isValid() || nNow < nValidFrom || nNow >= nValidUntil) {
        today = QDate::currentDate();
        nValidFrom = std::max(today.startOfDay().toMSecsSinceEpoch(), nNow - kRecheckMs);
        // At 23:59:30 the date is kept for 30 seconds, until midnight; at noon it is kept for the
        // full minute.
        nValidUntil = std::min(today.addDays(1).startOfDay().toMSecsSinceEpoch(), nNow + kRecheckMs);
    }
    return today;
}

// A date with the time of day 00:00:00.
COleDateTime DateOnly(const QDate& date)
{
    int nYear = 0, nMonth = 0, nDay = 0;
    date.getDate(&nYear, &nMonth, &nDay); // one calendar conversion, not three
    return COleDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

// Stores the value of a number column even when it is 0, which the record
// set would otherwise take for "not set".
void SetLong(CMainSet& set, long& member, long nValue)
{
    member = nValue;
    // The record set finds the field by the member's address, so the argument must be a member of
    // this set and not a copy.
    set.SetFieldNull(&member, FALSE);
}

void ShowEngineError(const CDaoException& e)
{
    MessageBeep(MB_OK);
    AfxMessageBox(e.m_pErrorInfo->m_strDescription);
}

} // namespace

CFileRegistrar::CFileRegistrar(CLumarionDoc* pDoc, const RegisterTools& tools)
    : m_pDoc(pDoc)
    , m_tools(tools)
{
}

CThumbnailMaker CFileRegistrar::Maker() const
{
    // Built anew on each call, so a changed thumbnail quality counts from the next file on.
    return CThumbnailMaker(m_tools.pBitmap, m_pDoc ? m_pDoc->m_nThumbnailQuality : 0, m_tools.pPreview);
}

BOOL CFileRegistrar::RegisterFile(const PreparedFile& file, long nGroupID)
{
    switch (file.nType) {
    case RECTYPE_IMAGE: return RegisterImageFile(file, nGroupID, FALSE);
    case RECTYPE_SOUND: return RegisterSoundFile(file, nGroupID);
    case RECTYPE_VIDEO: return RegisterVideoFile(file, nGroupID);
    case RECTYPE_PROGRAM: return RegisterProgramFile(file, nGroupID);
    // RECTYPE_NONE and unknown values end here too and are stored as RECTYPE_OTHER.
    default: return RegisterOtherFile(file, nGroupID);
    }
}

long CFileRegistrar::PeekNextRecordID(CLumarionDoc* pDoc, NoRecordID& why)
{
    why = NoRecordID::kNone;
    CMaxIDSet& set = pDoc->m_maxIDSet;
    // The counter is read from the current row, so an open set without one counts as a missing
    // counter.
    if (!set.IsOpen() || set.IsEOF() || set.IsBOF()) {
        why = NoRecordID::kNoCounter;
        return -1;
    }
    // A negative counter is raised to 0 first. A result of -1 is taken as no id being left.
    long nNext = IdAfter(std::max(set.m_ID, 0L));
    // Until m_bPastRecordIDs is set, the ids held in the main table are looked at as well, so that
    // a counter lagging behind them does not lead to a duplicate.
    if (nNext != -1 && !set.m_bPastRecordIDs)
        nNext = IdAfter(LargestHeldID<CMainSet>(pDoc->m_pDatabase.get(), "ID", &CMainSet::m_ID, nNext));
    if (nNext == -1)
        why = NoRecordID::kUsedUp;
    return nNext;
}

// Stores the id in the counter row before handing it out, so that the next call goes on from
// there. Returns -1 on failure, and shows a message only when the engine raised an exception.
long CFileRegistrar::GetNextRecordID(CLumarionDoc* pDoc)
{
    if (!pDoc)
        return -1;
    CMaxIDSet& set = pDoc->m_maxIDSet;
    try {
        NoRecordID why;
        const long nNext = PeekNextRecordID(pDoc, why);
        if (nNext == -1)
            return -1;
        set.Edit();
        set.m_ID = nNext;
        set.Update();
        // Set only after Update has succeeded; from then on PeekNextRecordID skips the query on
        // the main table.
        set.m_bPastRecordIDs = TRUE;
        return nNext;
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
        return -1;
    }
}

BOOL CFileRegistrar::CanAddRecords(CLumarionDoc* pDoc)
{
    if (!pDoc || !pDoc->m_bDatabaseOpen || !pDoc->m_pDatabase)
        return FALSE;
    NoRecordID why = NoRecordID::kNone;
    try {
        // Only looks, without storing the counter, so asking uses up no id.
        PeekNextRecordID(pDoc, why);
    } catch (const CDaoException&) {
        // Not a want of ids: taking one shows the engine's own text.
        return TRUE;
    }
    if (why == NoRecordID::kNone)
        return TRUE;
    MessageBeep(MB_ICONEXCLAMATION);
    const UINT nText = why == NoRecordID::kNoCounter ? IDS_RECORD_ID_COUNTER_MISSING : IDS_RECORD_IDS_USED_UP;
    AfxMessageBox(LoadResString(nText).replace(QLatin1String("%s"), pDoc->m_pDatabase->GetName()),
                  MB_ICONEXCLAMATION);
    return FALSE;
}

// Returns TRUE only when the new row was stored. A FALSE from fillKind drops the row, and fillKind
// does its own reporting.
BOOL CFileRegistrar::AddRecord(const PreparedFile& file, long nType, long nGroupID, const KindColumns& fillKind)
{
    if (!m_pDoc || !m_pDoc->m_bDatabaseOpen || !m_pDoc->m_pMainSet)
        return FALSE;
    // Runs ahead of GetNextRecordID, which already writes to the database when it stores the
    // counter.
    if (m_tools.pCommits)
        m_tools.pCommits->BeforeFile();
    // The batch may be committed once the file is done with, whichever way.
    const struct AfterFile {
        CRegisterCommits* pCommits;
        ~AfterFile()
        {
            if (pCommits)
                pCommits->AfterFile();
        }
    } afterFile{m_tools.pCommits};
    const long nID = GetNextRecordID(m_pDoc);
    if (nID == -1)
        return FALSE;
    CMainSet& set = *m_pDoc->m_pMainSet;
    try {
        set.AddNew();
        SetLong(set, set.m_ID, nID);
        SetLong(set, set.m_Type, nType);
        set.m_OriginalPath = file.strPath;
        if (m_tools.pVolumes) {
            set.m_Reserved1 = m_tools.pVolumes->GetRootVolumeText(file.strRoot, TRUE);
            set.m_VolumeSerialNo = m_tools.pVolumes->GetRootVolumeText(file.strRoot, FALSE);
        }
        set.m_OriginalName = GetFileName(file.strPath);
        if (!file.bStatusRead) {
            // Returning without this would leave the set in add mode with a half-filled row
            // pending.
            set.CancelUpdate();
            return FALSE;
        }
        SetLong(set, set.m_FileSize, nType == RECTYPE_IMAGE ? long(file.fileInfo.sizeDisk) : long(file.nFileLength));
        set.m_Extention = GetExtension(file.strPath, FALSE);
        set.m_RegistratedDate = DateOnly(Today());
        set.m_CreatedDate = DateOnly(file.created);
        set.m_ModifiedDate = DateOnly(file.modified);
        set.m_Title = QStringLiteral("No Title");
        SetLong(set, set.m_GroupID, nGroupID);

        QByteArray hThumb;
        if (!fillKind(set, &hThumb)) {
            set.CancelUpdate();
            return FALSE;
        }
        set.Update();
        // The row is stored by now, so the bytes need not stay in memory with the set.
        set.m_Binary.m_data.clear();
        return TRUE;
    } catch (const CDaoException& e) {
        ShowEngineError(e);
        try {
            // The exception may have come when no edit was pending, so the mode is asked before
            // cancelling. A second failure is swallowed because the first has been shown.
            if (set.GetEditMode() != dbEditNone)
                set.CancelUpdate();
        } catch (const CDaoException&) {
        }
        return FALSE;
    }
}

// Serves every kind but programs, which enter their own name and path in these two columns.
void CFileRegistrar::SetTypeColumns(const PreparedFile& file, CMainSet& set)
{
    set.m_RelatedAppName = file.strTypeName;
    set.m_RelatedAppExePath = file.strAssociatedApp;
}

BOOL CFileRegistrar::RegisterImageFile(const PreparedFile& file, long nGroupID, BOOL bFromBitmap)
{
    // Capturing by reference works because AddRecord runs the function before it returns.
    return AddRecord(file, RECTYPE_IMAGE, nGroupID, [&](CMainSet& set, QByteArray* phThumb) {
        SetTypeColumns(file, set);
        SetLong(set, set.m_BitsPerPixel, file.fileInfo.bitsPerPixel);
        SetLong(set, set.m_Width, file.fileInfo.width);
        SetLong(set, set.m_Height, file.fileInfo.height);
        const CThumbnailMaker maker = Maker();
        BOOL bMade = FALSE;
        // A bitmap given by the tools goes before anything prepared. Otherwise result 0 has the
        // thumbnail made here from the file, IMG_SUCCESS stores the prepared one, and any other
        // result only beeps and leaves bMade FALSE.
        if (bFromBitmap) {
            bMade = maker.MakeThumbnailFromBitmap(&set, phThumb);
        } else if (file.nThumbnailResult == 0) {
            bMade = maker.MakeThumbnail(file.strPath, &set, phThumb); // beeps when it fails
        } else if (file.nThumbnailResult == imaging::IMG_SUCCESS) {
            bMade = maker.UseThumbnail(file.thumbnail, file.preview, &set, phThumb);
        } else {
            MessageBeep(MB_OK);
        }
        if (!bMade)
            AfxMessageBox(LoadResString(IDS_PICTURE_NOT_REGISTERED).replace(QLatin1String("%s"), file.strPath),
                          MB_OK);
        // FALSE makes AddRecord cancel the row, so no picture is stored without its thumbnail.
        return bMade;
    });
}

BOOL CFileRegistrar::RegisterProgramFile(const PreparedFile& file, long nGroupID)
{
    return AddRecord(file, RECTYPE_PROGRAM, nGroupID, [&](CMainSet& set, QByteArray* phThumb) {
        set.m_RelatedAppName = GetFileName(file.strPath);
        set.m_RelatedAppExePath = file.strPath;
        return Maker().MakeIconThumbnail(file.strPath, 0, &set, phThumb, TRUE);
    });
}

BOOL CFileRegistrar::RegisterOtherFile(const PreparedFile& file, long nGroupID)
{
    return AddRecord(file, RECTYPE_OTHER, nGroupID, [&](CMainSet& set, QByteArray* phThumb) {
        SetTypeColumns(file, set);
        return Maker().MakeFileTypeIconThumbnail(file.strPath, &set, phThumb);
    });
}

BOOL CFileRegistrar::RegisterSoundFile(const PreparedFile& file, long nGroupID)
{
    return AddRecord(file, RECTYPE_SOUND, nGroupID, [&](CMainSet& set, QByteArray* phThumb) {
        SetTypeColumns(file, set);
        // A sound whose length cannot be read is registered with -1.
        GetSoundLength(file.strPath, &set);
        // As in SetLong, a play time of 0 would otherwise count as not set.
        set.SetFieldNull(&set.m_PlayTime, FALSE);
        return Maker().MakeFileTypeIconThumbnail(file.strPath, &set, phThumb);
    });
}

BOOL CFileRegistrar::RegisterVideoFile(const PreparedFile& file, long nGroupID)
{
    return AddRecord(file, RECTYPE_VIDEO, nGroupID, [&](CMainSet& set, QByteArray* phThumb) {
        SetTypeColumns(file, set);
        // A FALSE here drops the whole record, whereas a sound with an unreadable length is still
        // registered.
        const BOOL bMade = ReadVideoFactsAndThumbnail(m_tools.pVideo, Maker(), file.strPath, &set, phThumb);
        // Follows the read, so that a play time or frame count of 0 is stored as a value.
        set.SetFieldNull(&set.m_PlayTime, FALSE);
        set.SetFieldNull(&set.m_FrameNum, FALSE);
        return bMade;
    });
}
