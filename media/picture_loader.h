#pragma once
// Decodes one picture file at full size on a worker thread, so that a view
// can show a quickly decoded reduced picture at once and take the full one
// when it is ready. The worker also prepares the copy the view paints
// from, so taking the picture costs the interface thread nothing.
//
// The worker only decodes: it touches no window and sends nothing, so
// joining it never waits on the interface thread. Its progress is an
// atomic row count the owner polls with a timer; Cancel makes the decode
// stop at its next row (the picture is then thrown away). A loader is used
// once; the owner makes a new one for the next file.

#include "media/picture_levels.h"
#include "platform/imaging/imaging.h"

#include <QString>

#include <atomic>
#include <thread>

class CPictureLoader {
public:
    CPictureLoader(const QString& strPath, int nBitsPerPixel);
    // Cancels a decode still running and waits for the worker to stop.
    ~CPictureLoader();
    CPictureLoader(const CPictureLoader&) = delete;
    CPictureLoader& operator=(const CPictureLoader&) = delete;

    QString GetPath() const { return m_strPath; }
    // Rows decoded so far, and whether the worker has finished.
    int GetRowsDone() const { return m_nRows.load(); }
    bool IsDone() const { return m_bDone.load(); }
    // Asks the decode to stop and waits for the worker.
    void Cancel();
    // After IsDone: the library's result, the picture and its copies
    // prepared for painting, each moved out once.
    int GetResult() const;
    imaging::ImgBitmap TakeBitmap();
    CPictureLevels TakeDisplay();
    // Waits until the worker has finished, answering the interface
    // thread's messages meanwhile. Returns the result.
    int Wait();

private:
    void Run();
    void Join();

    QString m_strPath;
    int m_nBitsPerPixel;
    std::atomic<int> m_nRows{0};
    std::atomic<bool> m_bCancel{false};
    std::atomic<bool> m_bDone{false};
    int m_nResult = 0;
    imaging::ImgBitmap m_bitmap;
    CPictureLevels m_display;
    std::thread m_thread;
};
