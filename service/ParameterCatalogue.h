#pragma once

#include <QStringList>

// The parameter names of the three tables, row 1 first. The names are the analyser
// makers' own and look alike across scripts: "K" is Latin in the coefficient rows
// 2-6, 29-32 and 37-48 and Cyrillic in rows 7-26 and 33-36; in the constants the "A"
// of rows 8-9 and the "K" of rows 14-16 are Latin and the "А" of rows 6-7 Cyrillic;
// the display row 25 is a Cyrillic "Т" and a Latin "K". "CONST", "Temper", "dN" and
// "N" are Latin. Coefficient row 10 ends with a space; row 22 has none after "К3".

const QStringList &coefficientNames(); // Kof1Grid, 57 rows
const QStringList &constantNames();    // TestGrid, 16 rows
const QStringList &displayNames();     // PokazGrid, 27 rows
