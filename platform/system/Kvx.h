#pragma once
#include <QString>

// Stand-in for the function of the maker's client library that tells the
// program where the shop's database server is. kvx(6) gives the server
// address: line 0 of "c:\kestrum\kvx.ini" (under the data root), or "nil"
// when the file or the line is missing or blank. Any other number gives "nil".
QString kvx(int which);
