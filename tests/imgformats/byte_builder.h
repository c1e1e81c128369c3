/*
 * Bytes appends values to a growing array, and its calls chain because each appender returns the
 * object. Wider numbers are split down to u8, so byte order does not depend on the machine. The
 * Put functions instead overwrite bytes at a given offset.
 */
#pragma once
// Builds test files byte by byte, as the published layouts describe them.

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

namespace imgtest {

class Bytes {
public:
    Bytes& u8(unsigned v) { b_.append(char(v & 0xFF)); return *this; }
    Bytes& be16(unsigned v) { return u8(v >> 8).u8(v); }
    Bytes& be32(std::uint32_t v) { return be16(v >> 16).be16(v & 0xFFFF); }
    Bytes& le16(unsigned v) { return u8(v).u8(v >> 8); }
    // Low half first: 0x12345678 is appended as 78 56 34 12, while be32 gives 12 34 56 78.
    Bytes& le32(std::uint32_t v) { return le16(v & 0xFFFF).le16(v >> 16); }
    // Takes a length, so the data may contain zero bytes; text() stops at the first one.
    Bytes& raw(const char* s, int n) { b_.append(s, n); return *this; }
    Bytes& text(const char* s) { b_.append(s); return *this; }
    Bytes& list(std::initializer_list<unsigned> v) { for (unsigned x : v) u8(x); return *this; }
    Bytes& fill(int n, unsigned v) { b_.append(n, char(v)); return *this; }
    Bytes& add(const QByteArray& more) { b_.append(more); return *this; }
    int size() const { return int(b_.size()); }
    const QByteArray& bytes() const { return b_; }
    operator QByteArray() const { return b_; }

private:
    QByteArray b_;
};

// Byte patches on an existing file.
inline void PutBe16(QByteArray& b, int at, unsigned v) { b[at] = char(v >> 8); b[at + 1] = char(v); }
// Needs the four bytes from at to at + 3 to exist already.
inline void PutBe32(QByteArray& b, int at, std::uint32_t v) { PutBe16(b, at, v >> 16); PutBe16(b, at + 2, v & 0xFFFF); }
inline void PutLe16(QByteArray& b, int at, unsigned v) { b[at] = char(v); b[at + 1] = char(v >> 8); }
inline void PutLe32(QByteArray& b, int at, std::uint32_t v) { PutLe16(b, at, v & 0xFFFF); PutLe16(b, at + 2, v >> 16); }

} // namespace imgtest
