#pragma once
// Play times as the information views write them.

#include <QString>

// Whole seconds as "%02d : %02d : %02d"; a negative value (not known)
// gives "-- : -- : --".
QString PlayTimeText(long nSeconds);
// A sound's milliseconds as whole seconds: -1 (not known) stays -1,
// anything else is at least 1.
long SoundSeconds(long nMilliseconds);
// A video's milliseconds as whole seconds: -1 stays -1, under a second
// gives 0.
long VideoSeconds(long nMilliseconds);
