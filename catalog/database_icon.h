#pragma once
// The picture of a catalogue database in the database list (bitmap 143):
// a 32 x 32 drum of stacked disks.

#include <QPixmap>

QPixmap DatabaseIcon();
