#pragma once
// What registering a file needs to know about it before its row is written,
// as far as it can be read away from the interface thread: the file's
// status, its kind in the registration's order, the drive that holds it,
// the desktop's name and program for its type, and for a picture its
// picture facts and the finished thumbnail blob.
//
// A registration run reads these ahead for the coming files on worker
// threads (register_preparer.h); a file registered on its own (a scanned
// page) reads them when it is registered. Both go through PrepareFile, so
// the two ways never differ. Nothing here touches a window, a record set,
// the video control or the sound device: the facts of sounds and videos and
// the icon thumbnails are made on the interface thread when the row is
// written.
//
// Thread safety: PrepareFile may run on any thread, for distinct files.

#include "platform/core/wintypes.h"
#include "platform/imaging/imaging.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

#include <mutex>

// The kind of a file as registration decides it, the first test that
// accepts the file winning: a picture the imaging layer reads (never a
// video file), a sound, a video, a program or shortcut, anything else. The
// picture test's facts go to *pInfo when given. A RECTYPE_ value.
long RegistrationType(const QString& strPath, imaging::ImgFileInfo* pInfo = nullptr);

struct PreparedFile {
    QString strPath;
    long nType = 0; // RECTYPE_IMAGE .. RECTYPE_OTHER

    // The file's status, read once. Only a regular file (symbolic links
    // followed) has one: a folder, a device or a file that has gone has not,
    // and nothing else below is read for it.
    bool bStatusRead = false;
    qint64 nFileLength = 0;
    // Local dates: when the file came into being (where the file system
    // keeps that; else its last write) and its last write.
    QDate created;
    QDate modified;
    // The mount point of the drive that holds the file, "" for none.
    QString strRoot;

    // The display name and program of the file's type, by its extension
    // (pictures, sounds, videos and other files; not programs).
    QString strTypeName;
    QString strAssociatedApp;

    // Pictures: the facts of the picture test and, when asked for, the
    // thumbnail blob with the scaled picture it was encoded from (shown in
    // the progress dialog). nThumbnailResult is the imaging layer's result,
    // IMG_SUCCESS when the blob was made; 0 when none was asked for.
    imaging::ImgFileInfo fileInfo;
    int nThumbnailResult = 0;
    QByteArray thumbnail;
    imaging::ImgBitmap preview;
};

class CMountTable;

// The desktop's display name and program of file types, each extension
// looked up once (a run keeps one: the lookups go through the desktop
// library's shared state, one thread at a time, and a run of files has few
// extensions). Any thread.
class CFileTypeLookups {
public:
    struct Type {
        QString strTypeName;
        QString strAssociatedApp;
    };
    // strExt with its dot, as GetFileTypeName and FindAssociatedApp take it.
    Type Find(const QString& strExt);

private:
    std::mutex m_mutex;
    QHash<QString, Type> m_types;
};

// Reads the facts of one file. With bMakeThumbnail a picture's thumbnail is
// made too, at the catalogue's thumbnail quality nThumbnailQuality. The
// file's drive is looked up in pMounts (a run reads the mounts once), or in
// the mounts of this moment; its type's name and program in pTypes, or by
// asking the desktop.
PreparedFile PrepareFile(const QString& strPath, int nThumbnailQuality, bool bMakeThumbnail,
                         const CMountTable* pMounts = nullptr, CFileTypeLookups* pTypes = nullptr);
