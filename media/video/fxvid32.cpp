/*
 * Drives one video file through a small state machine. The plain property setters only store
 * values; SetCommand acts on them, opening the file through OpenFacts, building the player through
 * EnsurePlayer when it is first needed, and starting playback through PlayFrom. m_playing stays
 * true during a pause, with m_paused marking the difference, and Release returns everything about
 * the open file to its closed state. New frames from the player request a repaint, and its events
 * come back through OnPlayerEvent.
 */
#include "media/video/fxvid32.h"

#include "platform/files/regular_file.h"
#include "platform/media/gst_runtime.h"
#include "platform/media/media_player.h"
#include "platform/media/temp_folder.h"

#include <QFileInfo>
#include <QPainter>

namespace {

constexpr DWORD kStyleVisible = 0x10000000;
constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::int64_t kNsPerMs = 1'000'000;
// A file that does not tell its frame rate is counted at this rate.
constexpr int kFallbackRate = 25;

} // namespace

BOOL SetVideoTypeForFile(CFxvid32* pVideo, const QString& strPath)
{
    if (!pVideo)
        return FALSE;
    // The extension follows the last "." of the file's own name.
    const QString strExt = QFileInfo(strPath).suffix().toUpper();
    if (strExt == QLatin1String("AVI")) {
        pVideo->SetVideoType(VIDEO_TYPE_AVI);
    } else if (strExt == QLatin1String("MOV")) {
        pVideo->SetVideoType(VIDEO_TYPE_MOV);
    } else if (strExt == QLatin1String("MPG") || strExt == QLatin1String("MPEG")) {
        pVideo->SetDeviceType(QStringLiteral("MPEGVIDEO"));
        pVideo->SetVideoType(VIDEO_TYPE_MPEG);
    } else {
        return FALSE;
    }
    return TRUE;
}

CFxvid32::CFxvid32(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent covers the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CFxvid32::~CFxvid32()
{
    Release();
}

CFxvid32* CFxvid32::CreateObject()
{
    return new CFxvid32;
}

void CFxvid32::Create(const QString& windowName, DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID,
                      CWnd* pOwner)
{
    // setParent hides the widget, so visibility is set at the end, after the geometry and the
    // owner are in place.
    setParent(pParentWnd);
    setWindowTitle(windowName);
    setGeometry(rect);
    m_nID = nID;
    m_pOwner = pOwner ? pOwner : dynamic_cast<CWnd*>(pParentWnd);
    setVisible((dwStyle & kStyleVisible) != 0);
}

// --- properties -----------------------------------------------------------

void CFxvid32::SetDisplayMode(long mode) { m_displayMode = mode; }
void CFxvid32::SetVideoType(long type) { m_videoType = type; }
short CFxvid32::GetError() const { return m_error; }
short CFxvid32::GetCaptureError() const { return m_captureError; }
void CFxvid32::SetPlayFrom(long position) { m_playFrom = position; }
// Converted only when the seek command runs, so the time format in force at that moment decides
// what the number means.
void CFxvid32::SetSeekTo(long position) { m_seekTo = position; }
void CFxvid32::SetFileName(const QString& path) { m_fileName = path; }
void CFxvid32::SetTimeFormat(long format) { m_timeFormat = format; }
void CFxvid32::SetCaptureFileName(const QString& path) { m_captureFileName = path; }
void CFxvid32::SetDeviceType(const QString& type) { m_deviceType = type; }
void CFxvid32::SetProp57(long value) { m_prop57 = value; }
void CFxvid32::SetProp61(long value) { m_prop61 = value; }
void CFxvid32::SetProp72(BOOL value) { m_prop72 = value; }

long CFxvid32::GetVideoWidth() const { return m_open ? m_facts.width : 0; }
long CFxvid32::GetVideoHeight() const { return m_open ? m_facts.height : 0; }

// RateNum and RateDen both test rateNum, so the fallback is used as a whole, 25/1, and never mixed
// with half of the file's own rate.
int CFxvid32::RateNum() const { return m_facts.rateNum > 0 ? m_facts.rateNum : kFallbackRate; }
int CFxvid32::RateDen() const { return m_facts.rateNum > 0 ? m_facts.rateDen : 1; }

std::int64_t CFxvid32::UnitsToNs(long value) const
{
    if (value <= 0)
        return 0;
    if (m_timeFormat == 1)
        return std::int64_t(value) * kNsPerMs;
    // The start of frame `value`, rounded up so that it never falls into the
    // frame before.
    const std::int64_t num = RateNum();
    const std::int64_t den = RateDen();
    // Adding num - 1 before dividing rounds up. At 30000/1001 frames a second, frame 1 starts at
    // 33,366,666.67 ns and becomes 33,366,667.
    return (std::int64_t(value) * den * kNsPerSecond + num - 1) / num;
}

long CFxvid32::NsToUnits(std::int64_t ns, bool nearest) const
{
    if (ns <= 0)
        return 0;
    if (m_timeFormat == 1)
        return long((ns + kNsPerMs / 2) / kNsPerMs);
    const std::int64_t num = RateNum();
    const std::int64_t scale = std::int64_t(RateDen()) * kNsPerSecond;
    // Lengths take the nearest count: 10.01 seconds at 25 frames a second is 250.25, so 250.
    if (nearest)
        return long((ns * num + scale / 2) / scale);
    // The frame that holds this moment; a microsecond of slack absorbs the
    // rounding of time stamps.
    return long(((ns + 1000) * num) / scale);
}

long CFxvid32::GetLength() const
{
    if (!m_open)
        return 0;
    std::int64_t duration = m_facts.durationNs;
    // A negative duration means the facts did not give one, so the player is asked. If there is no
    // player either, NsToUnits turns the negative value into 0.
    if (duration < 0 && m_player)
        duration = m_player->DurationNs();
    return NsToUnits(duration, true);
}

long CFxvid32::GetPosition() const
{
    if (!m_open || !m_player)
        return 0;
    return NsToUnits(m_player->PositionNs(), false);
}

void CFxvid32::SetCaptureFrame(BOOL capture)
{
    if (!capture)
        return;
    // Failure is assumed first, so each early return below leaves the error set; only a completed
    // save clears it.
    m_captureError = 1;
    if (!m_open || m_captureFileName.isEmpty())
        return;
    // A file opened only for its facts has no player: its first frame is
    // decoded on its own, which costs a fraction of building a player.
    QImage frame;
    if (m_player)
        frame = m_player->CurrentFrame();
    else if (files::IsRegularFile(m_fileName))
        frame = media::FirstVideoFrame(media::FileUri(m_fileName));
    if (frame.isNull())
        return;
    // RGB at 8 bits a channel is written as a 24-bit bitmap.
    if (frame.save(media::TempFilePath(m_captureFileName), "BMP"))
        m_captureError = 0;
}

// --- commands -------------------------------------------------------------

void CFxvid32::Release()
{
    // m_error is left as it is, so a failed open can release the file and still report its error.
    // The file name also stays, ready for another open.
    if (m_player)
        m_player->Close();
    m_player.reset();
    m_open = false;
    m_playing = false;
    m_paused = false;
    m_facts = media::MediaFacts();
}

bool CFxvid32::OpenFacts()
{
    Release();
    m_facts = media::DiscoverFile(m_fileName);
    m_error = m_facts.ok && m_facts.hasVideo && m_facts.width > 0 && m_facts.height > 0 ? 0 : 1;
    m_open = m_error == 0;
    // Facts of a file that was refused, such as one with sound only, are not kept.
    if (!m_open)
        m_facts = media::MediaFacts();
    return m_open;
}

bool CFxvid32::EnsurePlayer()
{
    if (m_player)
        return true;
    // The file may have been replaced since its facts were read.
    if (!m_open || !files::IsRegularFile(m_fileName))
        return false;
    auto player = std::make_unique<media::MediaPlayer>();
    media::PlayerOptions options;
    options.video = true;
    if (!player->Open(media::FileUri(m_fileName), options))
        return false;
    player->SetEventHandler([this](media::MediaPlayer::Event event) { OnPlayerEvent(int(event)); });
    player->SetFrameHandler([this] { update(); });
    // The player becomes a member only after it has opened and both handlers are set. A failed
    // attempt therefore leaves m_player empty, and the next call tries again.
    m_player = std::move(player);
    update();
    return true;
}

void CFxvid32::PlayFrom(std::int64_t ns)
{
    if (!EnsurePlayer()) {
        m_error = 1;
        return;
    }
    // Playback is halted before the seek and started again only if the seek succeeded. On failure
    // the player is kept, but the control no longer counts as playing.
    m_player->Pause();
    if (!m_player->Seek(ns) || !m_player->Play()) {
        m_playing = false;
        m_paused = false;
        m_error = 1;
        return;
    }
    m_playing = true;
    m_paused = false;
    m_error = 0;
}

void CFxvid32::SetCommand(long command)
{
    switch (command) {
    case VIDEO_CMD_CLOSE:
        Release();
        update();
        break;
    case VIDEO_CMD_OPEN_QUERY:
        OpenFacts();
        update();
        break;
    case VIDEO_CMD_OPEN:
    case VIDEO_CMD_OPEN_PLAY:
        // When OpenFacts fails, it has already set m_error, and the check below then skips
        // playing. When only the player fails, the file is closed again, so an error never leaves
        // it half open.
        if (OpenFacts() && !EnsurePlayer()) {
            Release();
            m_error = 1;
        }
        if (m_error == 0 && command == VIDEO_CMD_OPEN_PLAY)
            PlayFrom(0);
        update();
        break;
    case VIDEO_CMD_PAUSE:
        // Pausing needs playback that is not already paused, and m_paused changes only if the
        // player agrees.
        if (m_player && m_playing && !m_paused && m_player->Pause())
            m_paused = true;
        break;
    case VIDEO_CMD_RESUME:
        if (m_player && m_playing && m_paused) {
            if (m_player->Play())
                m_paused = false;
            else
                m_error = 1;
        }
        break;
    case VIDEO_CMD_STOP:
        if (m_player && m_playing) {
            // Stopping keeps the player and the open file, so a later seek or play need not build
            // them again.
            m_player->Pause();
            m_playing = false;
            m_paused = false;
        }
        break;
    case VIDEO_CMD_SEEK:
        // Also works after an open for facts only, since the player is built here if it is
        // missing.
        if (EnsurePlayer())
            m_player->Seek(UnitsToNs(m_seekTo));
        break;
    case VIDEO_CMD_PLAY:
        PlayFrom(UnitsToNs(m_playFrom));
        break;
    default:
        break;
    }
}

// The end of the file, or an error that ends playing there: the owner hears
// once that playback ended.
void CFxvid32::OnPlayerEvent(int)
{
    // Events that arrive after a stop, or after the end was already handled, are dropped here.
    // While m_playing is set m_player exists, because PlayFrom sets the flag only once it has a
    // player and Release clears both.
    if (!m_playing)
        return;
    // Held paused at the end, so that a later seek shows a frame instead of
    // playing on.
    m_player->Pause();
    // Cleared before the message is posted, so the owner finds playback ended when it handles the
    // message and can start another play.
    m_playing = false;
    m_paused = false;
    PostMessageTo(m_pOwner, WM_FXVID_EVENT, WPARAM(m_nID), FXVID_EVENT_PLAY_ENDED);
}

void CFxvid32::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_player)
        return;
    const QImage frame = m_player->CurrentFrame();
    // The frame is stretched to the whole control without keeping its proportions; until there is
    // one, the control stays black.
    if (!frame.isNull())
        painter.drawImage(rect(), frame);
}
