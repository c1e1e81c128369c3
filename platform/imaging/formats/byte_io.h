#pragma once
// Little helpers to write and read the fixed-width integers of file headers.
// ByteReader never reads past its data: a read beyond the end returns 0 and
// marks the reader failed, so a parser checks ok() once after a group of
// reads instead of before each one.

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

class ByteReader {
public:
    ByteReader(const QByteArray& data, qsizetype start = 0)
        : p_(reinterpret_cast<const unsigned char*>(data.constData())), size_(data.size()), pos_(start)
    {
        if (pos_ < 0 || pos_ > size_) fail();
    }

    bool ok() const { return ok_; }
    qsizetype pos() const { return pos_; }
    qsizetype size() const { return size_; }
    qsizetype remaining() const { return ok_ ? size_ - pos_ : 0; }
    bool has(qsizetype n) const { return ok_ && n >= 0 && n <= size_ - pos_; }
    const unsigned char* data() const { return p_; }
    // Pointer to the next n bytes, or null (and failed) when fewer remain.
    const unsigned char* take(qsizetype n)
    {
        if (!has(n)) { fail(); return nullptr; }
        const unsigned char* at = p_ + pos_;
        pos_ += n;
        return at;
    }
    void skip(qsizetype n) { take(n); }
    void seek(qsizetype at)
    {
        if (at < 0 || at > size_) fail();
        else pos_ = at;
    }

    unsigned u8() { const unsigned char* b = take(1); return b ? b[0] : 0; }
    unsigned u16le() { const unsigned char* b = take(2); return b ? unsigned(b[0] | (b[1] << 8)) : 0; }
    unsigned u16be() { const unsigned char* b = take(2); return b ? unsigned((b[0] << 8) | b[1]) : 0; }
    std::uint32_t u32le()
    {
        const unsigned char* b = take(4);
        return b ? std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24 : 0;
    }
    std::uint32_t u32be()
    {
        const unsigned char* b = take(4);
        return b ? std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | std::uint32_t(b[3]) : 0;
    }
    int s16le() { return int(std::int16_t(std::uint16_t(u16le()))); }
    std::int32_t s32le() { return std::int32_t(u32le()); }

private:
    void fail() { ok_ = false; pos_ = size_; }

    const unsigned char* p_;
    qsizetype size_;
    qsizetype pos_;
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
