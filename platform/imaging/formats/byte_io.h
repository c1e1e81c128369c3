#pragma once
// The one place where the fixed-width integers of file headers are written
// and read: ByteWriter appends them, ByteView reads them anywhere in a block
// and ByteReader reads them in order. Neither reader ever reads outside its
// block.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

namespace imgfmt {

class ByteWriter {
public:
    explicit ByteWriter(QByteArray& out) : out_(out) {}

    qsizetype pos() const { return out_.size(); }
    void u8(unsigned v) { out_.append(char(v & 0xFF)); }
    void u16le(unsigned v) { u8(v); u8(v >> 8); }
    void u32le(std::uint32_t v) { u16le(v & 0xFFFF); u16le(v >> 16); }
    void u16be(unsigned v) { u8(v >> 8); u8(v); }
    void u32be(std::uint32_t v) { u16be(v >> 16); u16be(v & 0xFFFF); }
    void bytes(const void* p, qsizetype n) { out_.append(static_cast<const char*>(p), n); }
    void bytes(const QByteArray& b) { out_.append(b); }
    void text(const char* s) { out_.append(s, qsizetype(std::strlen(s))); }
    void fill(qsizetype n, unsigned v) { out_.append(n, char(v & 0xFF)); }

    // Overwrite a value written earlier (sizes known only at the end).
    void patchU16le(qsizetype at, unsigned v) { put(at, v & 0xFF); put(at + 1, (v >> 8) & 0xFF); }
    void patchU32le(qsizetype at, std::uint32_t v) { patchU16le(at, v & 0xFFFF); patchU16le(at + 2, v >> 16); }
    void patchU16be(qsizetype at, unsigned v) { put(at, (v >> 8) & 0xFF); put(at + 1, v & 0xFF); }
    void patchU32be(qsizetype at, std::uint32_t v) { patchU16be(at, v >> 16); patchU16be(at + 2, v & 0xFFFF); }

private:
    void put(qsizetype at, unsigned v) { out_[at] = char(v); }
    QByteArray& out_;
};

// Bounds-checked reads anywhere in a block of bytes: a read that would pass
// either end gives 0, so a header walker asks `has` only where a value
// matters. The block is not owned; it must outlive the view.
class ByteView {
public:
    ByteView() = default;
    ByteView(const unsigned char* data, qint64 size) : p_(data), n_(data && size > 0 ? size : 0) {}
    explicit ByteView(const QByteArray& data)
        : ByteView(reinterpret_cast<const unsigned char*>(data.constData()), data.size())
    {
    }

    const unsigned char* data() const { return p_; }
    qint64 size() const { return n_; }
    bool has(qint64 off, qint64 len) const { return off >= 0 && len >= 0 && off <= n_ && len <= n_ - off; }

    unsigned u8(qint64 off) const { return has(off, 1) ? p_[off] : 0u; }
    unsigned u16le(qint64 off) const { return has(off, 2) ? unsigned(p_[off] | (p_[off + 1] << 8)) : 0u; }
    unsigned u16be(qint64 off) const { return has(off, 2) ? unsigned((p_[off] << 8) | p_[off + 1]) : 0u; }
    std::uint32_t u32le(qint64 off) const
    {
        return has(off, 4) ? std::uint32_t(p_[off]) | std::uint32_t(p_[off + 1]) << 8 | std::uint32_t(p_[off + 2]) << 16
                | std::uint32_t(p_[off + 3]) << 24
                           : 0u;
    }
    std::uint32_t u32be(qint64 off) const
    {
        return has(off, 4) ? std::uint32_t(p_[off]) << 24 | std::uint32_t(p_[off + 1]) << 16 | std::uint32_t(p_[off + 2]) << 8
                | std::uint32_t(p_[off + 3])
                           : 0u;
    }
    // True when the bytes at `off` are exactly text[0, len).
    bool equals(qint64 off, const char* text, qint64 len) const
    {
        return has(off, len) && std::memcmp(p_ + off, text, size_t(len)) == 0;
    }
    // The bytes [off, off + len), or an empty view when they are not all inside.
    ByteView sub(qint64 off, qint64 len) const { return has(off, len) ? ByteView(p_ + off, len) : ByteView(); }
    // The first `len` bytes (all when fewer), as a QByteArray that shares them.
    QByteArray head(qint64 len) const { return bytesOf(len < n_ ? len : n_); }
    QByteArray bytes() const { return bytesOf(n_); }

private:
    QByteArray bytesOf(qint64 len) const
    {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(p_), qsizetype(len));
    }

    const unsigned char* p_ = nullptr;
    qint64 n_ = 0;
};

// Reads a ByteView in order from a position. A read past the end returns 0
// and marks the reader failed for good, so a parser checks ok() once after
// a group of reads instead of before each one.
class ByteReader {
public:
    explicit ByteReader(ByteView view, qint64 start = 0) : v_(view), pos_(start)
    {
        if (pos_ < 0 || pos_ > v_.size()) fail();
    }
    explicit ByteReader(const QByteArray& data, qint64 start = 0) : ByteReader(ByteView(data), start) {}

    bool ok() const { return ok_; }
    qint64 pos() const { return pos_; }
    qint64 size() const { return v_.size(); }
    qint64 remaining() const { return ok_ ? v_.size() - pos_ : 0; }
    bool has(qint64 n) const { return ok_ && v_.has(pos_, n); }
    const unsigned char* data() const { return v_.data(); }
    const ByteView& view() const { return v_; }
    // Pointer to the next n bytes, or null (and failed) when fewer remain.
    const unsigned char* take(qint64 n)
    {
        if (!has(n)) {
            fail();
            return nullptr;
        }
        const unsigned char* at = v_.data() + pos_;
        pos_ += n;
        return at;
    }
    void skip(qint64 n) { take(n); }
    void seek(qint64 at)
    {
        if (!v_.has(at, 0)) fail();
        else pos_ = at;
    }

    unsigned u8() { return step(1) ? v_.u8(pos_ - 1) : 0u; }
    unsigned u16le() { return step(2) ? v_.u16le(pos_ - 2) : 0u; }
    unsigned u16be() { return step(2) ? v_.u16be(pos_ - 2) : 0u; }
    std::uint32_t u32le() { return step(4) ? v_.u32le(pos_ - 4) : 0u; }
    std::uint32_t u32be() { return step(4) ? v_.u32be(pos_ - 4) : 0u; }
    int s16le() { return int(std::int16_t(std::uint16_t(u16le()))); }
    std::int32_t s32le() { return std::int32_t(u32le()); }

private:
    bool step(qint64 n) { return take(n) != nullptr; }
    void fail()
    {
        ok_ = false;
        pos_ = v_.size();
    }

    ByteView v_;
    qint64 pos_;
    bool ok_ = true;
};

// Sets *error when the caller asked for it; always returns false so a
// parser can `return Fail(error, "...")`.
inline bool Fail(QString* error, const char* why)
{
    if (error) *error = QString::fromLatin1(why);
    return false;
}

} // namespace imgfmt
