#include "platform/files/Cp1252.h"

namespace files {

namespace {
// 0x80..0x9F; 0 marks the five unassigned bytes (decoded as the C1 control).
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QByteArray toCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
                mapped = char(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

QString fromCp1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

bool cabeEmCp1252(const QString &texto, QString *fora)
{
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.category() == QChar::Other_Control)
            continue;
        const bool cabe = !c.isSurrogate() && (c.unicode() == '?' || toCp1252(QString(c)) != "?");
        if (!cabe) {
            if (fora)
                *fora = c.isHighSurrogate() && i + 1 < texto.size() ? texto.mid(i, 2) : QString(c);
            return false;
        }
    }
    return true;
}

} // namespace files
