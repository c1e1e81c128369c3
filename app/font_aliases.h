#pragma once
// The program's font aliases: "ＭＳ Ｐゴシック" is drawn with IPAPGothic and
// "Courier New" with Liberation Mono. The aliases ship inside the program
// (res/fonts/lumarion-fonts.conf) and are added to the process's own font
// configuration; nothing outside the process changes.
//
// Call once at start-up, before the first window or font is made (the
// application object may already exist). Later calls do nothing. Returns
// false when the aliases could not be loaded; the program then runs with
// the system's fallback fonts.

bool LoadFontAliases();
