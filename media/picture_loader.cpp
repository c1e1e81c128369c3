/*
 * Runs one decode on its own thread and hands over the results through atomics and a join. Run
 * fills the plain members and sets m_bDone last; the getters and Take methods wait for or check
 * that before they read.
 */
#include "media/picture_loader.h"

#include "platform/msg/wnd.h"

CPictureLoader::CPictureLoader(const QString& strPath, int nBitsPerPixel)
    : m_strPath(strPath)
    , m_nBitsPerPixel(nBitsPerPixel)
{
    // Started in the body, when the members Run uses are already initialised.
    m_thread = std::thread([this] { Run(); });
}

CPictureLoader::~CPictureLoader()
{
    Cancel();
}

void CPictureLoader::Run()
{
    imaging::ImgBitmap bitmap;
    const int nResult = imaging::ImgLoadFile(m_strPath, &bitmap, m_nBitsPerPixel, [this](int nRow, int) {
        m_nRows.store(nRow + 1);
        // Returning 0 ends the decode.
        return m_bCancel.load() ? 0 : 1;
    });
    // The results are written before m_bDone; the owner reads them only
    // after it has seen m_bDone (or joined).
    if (nResult == imaging::IMG_SUCCESS && !m_bCancel.load())
        m_display = CPictureLevels(bitmap.image, true);
    m_nResult = nResult;
    m_bitmap = std::move(bitmap);
    m_bDone.store(true);
}

void CPictureLoader::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CPictureLoader::Cancel()
{
    m_bCancel.store(true);
    Join();
}

int CPictureLoader::GetResult() const
{
    // Until m_bDone is set, m_nResult still belongs to the worker, so a failure code is returned
    // in its place.
    return m_bDone.load() ? m_nResult : imaging::IMG_ERR_FAILURE;
}

imaging::ImgBitmap CPictureLoader::TakeBitmap()
{
    Join();
    return std::move(m_bitmap);
}

CPictureLevels CPictureLoader::TakeDisplay()
{
    Join();
    return std::move(m_display);
}

int CPictureLoader::Wait()
{
    WaitWhileServing([this] { return m_bDone.load(); });
    Join();
    return m_nResult;
}
