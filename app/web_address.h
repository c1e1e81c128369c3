#pragma once
// The web page that the animated link button opens: the program's home
// page. This is the one place that names it; change it here to move the
// link. The address below is a placeholder under the reserved example
// domain until the home page has its real address.

inline constexpr char LUMARION_HOME_PAGE_URL[] = "https://www.example.com/lumarion/";
