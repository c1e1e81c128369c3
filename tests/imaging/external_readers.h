#pragma once
// Reading pictures with programs that are not ours: GraphicsMagick's
// command-line tool and netpbm's converters. Each is started directly
// (never through a shell) and its Netpbm output parsed here.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QList>
#include <QMap>

namespace external {

// Full path of a tool on the system, empty when it is not installed.
QString Tool(const QString& name);

// Runs a tool; its standard output, or an empty array when it fails.
QByteArray Run(const QString& program, const QStringList& args, const QByteArray& input = {});

// A PBM, PGM, PPM (binary) or PAM picture as a QImage (ARGB32 when the PAM
// has alpha, RGB32 otherwise); null when the data is not one.
QImage ParseNetpbm(const QByteArray& data);

// The picture read by `gm convert [options] FORMAT:path`, with its alpha
// when asked for.
QImage ReadWithGm(const QString& path, const QString& format, bool alpha = false, const QStringList& options = {});
// One attribute of `gm identify -format`.
QString GmIdentify(const QString& path, const QString& format, const QString& escape);

// The picture read by Pillow (Python's imaging library), which must find it
// to be of `format` ("PSD", "MSP").
QImage ReadWithPillow(const QString& path, const QString& format);

// macptopbm, gemtopnm and friends: path in, Netpbm out.
QImage ReadWithNetpbm(const QString& tool, const QString& path);

// The first directory of a classic TIFF file: tag -> values (SHORT and LONG
// tags only). Empty when the data is not TIFF.
QMap<int, QList<quint32>> TiffTags(const QByteArray& tiff);

} // namespace external
