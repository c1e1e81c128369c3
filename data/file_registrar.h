#pragma once
// Registering one file: its new row in Main, written on the interface
// thread from the file's prepared facts (register_prepare.h).
//
// Every kind gets the same common columns, in this order: a new id from
// MaxID, then Type, OriginalPath, the volume name (Reserved1) and volume
// serial string, OriginalName, FileSize, Extention, RegistratedDate (today,
// 00:00:00), CreatedDate and ModifiedDate (the file's, 00:00:00), Title
// "No Title" and GroupID; then the kind's own columns and its thumbnail:
//
//   kind     Type  RelatedAppName / ExePath      facts and thumbnail
//   picture    1   type name / type's program    bits, width, height; picture thumbnail
//   sound      2   type name / type's program    PlayTime (-1 when unreadable); type icon
//   video      3   type name / type's program    PlayTime, FrameNum; a frame (or, when
//                                                the video cannot be opened, both -1
//                                                and the type icon)
//   program    4   file name / the path itself   the program's own icon
//   other      5   type name / type's program    type icon
//
// Every other column stays null. A row whose file has no status, whose
// picture cannot be loaded, or whose thumbnail or frame cannot be made is
// abandoned before it is written: a failed file leaves nothing behind but
// the id it used. An unreadable picture beeps and names the file in a
// message box; an engine failure beeps and shows the engine's text; other
// failures are silent.
//
// Interface thread only: the record sets, the working picture, the video
// control and the progress preview are the catalogue window's.

#include "data/register_prepare.h"
#include "platform/core/wintypes.h"

#include <QByteArray>
#include <functional>

class CFxvid32;
class CLumarionDoc;
class CMainSet;
class CRegisterCommits;
class CRegistrationVolumes;
class CThumbnailMaker;
class QLabel;

// What the catalogue window lends to each registration.
struct RegisterTools {
    imaging::ImgBitmap* pBitmap = nullptr;     // the working picture
    CFxvid32* pVideo = nullptr;               // the hidden video control
    CRegistrationVolumes* pVolumes = nullptr; // the run's volume caches
    QLabel* pPreview = nullptr;               // the progress dialog's preview, or null
    CRegisterCommits* pCommits = nullptr;     // the run's batches, or null: each row commits alone
};

class CFileRegistrar {
public:
    CFileRegistrar(CLumarionDoc* pDoc, const RegisterTools& tools);

    // Registers the file by its kind. TRUE when its row was written.
    BOOL RegisterFile(const PreparedFile& file, long nGroupID);

    // The register operation of each kind. bFromBitmap: the thumbnail comes
    // from the working picture (a scanned page) instead of the file.
    BOOL RegisterImageFile(const PreparedFile& file, long nGroupID, BOOL bFromBitmap);
    BOOL RegisterProgramFile(const PreparedFile& file, long nGroupID);
    BOOL RegisterOtherFile(const PreparedFile& file, long nGroupID);
    BOOL RegisterSoundFile(const PreparedFile& file, long nGroupID);
    BOOL RegisterVideoFile(const PreparedFile& file, long nGroupID);

    // The next record id: MaxID's counter moved on by one and stored, so ids
    // start at 1 and are never given out twice. Should records already hold
    // that id or later ones (a catalogue edited by another program), the id
    // after the largest of them is taken. -1 when the counter has no row,
    // when the ids have run out (or the engine fails: its text is shown).
    static long GetNextRecordID(CLumarionDoc* pDoc);

    // Whether the catalogue can give out a record id for a new file. When it
    // cannot (its counter has no row, or the ids have run out) the user is
    // told so and FALSE is given; nothing is written either way.
    static BOOL CanAddRecords(CLumarionDoc* pDoc);

private:
    // Why no record id can be given out.
    enum class NoRecordID { kNone, kNoCounter, kUsedUp };
    // The id the counter gives out next, without taking it; -1 with the
    // reason in why when there is none. Engine failures are thrown.
    static long PeekNextRecordID(CLumarionDoc* pDoc, NoRecordID& why);

    // The kind's columns and thumbnail; FALSE abandons the row.
    using KindColumns = std::function<BOOL(CMainSet& set, QByteArray* phThumb)>;
    BOOL AddRecord(const PreparedFile& file, long nType, long nGroupID, const KindColumns& fillKind);
    // RelatedAppName and RelatedAppExePath from the type's lookups.
    static void SetTypeColumns(const PreparedFile& file, CMainSet& set);
    CThumbnailMaker Maker() const;

    CLumarionDoc* m_pDoc;
    RegisterTools m_tools;
};
