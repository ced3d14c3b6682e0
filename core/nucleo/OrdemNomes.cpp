#include "core/nucleo/OrdemNomes.h"

#include "platform/files/Cp1252.h"

namespace {

// The Windows-1252 characters from 0x80 to 0x9F, which WIN_PTBR leaves as
// they are: "Š" is neither "S" nor "š" there.
bool foraDoLatin1NoWin1252(char16_t c)
{
    switch (c) {
    case 0x20AC: case 0x201A: case 0x0192: case 0x201E: case 0x2026: case 0x2020: case 0x2021:
    case 0x02C6: case 0x2030: case 0x0160: case 0x2039: case 0x0152: case 0x017D: case 0x2018:
    case 0x2019: case 0x201C: case 0x201D: case 0x2022: case 0x2013: case 0x2014: case 0x02DC:
    case 0x2122: case 0x0161: case 0x203A: case 0x0153: case 0x017E: case 0x0178:
        return true;
    default:
        return false;
    }
}

// A character from 0xA0 to 0xFF as WIN_PTBR takes it: the letter it is equal
// to, or itself.
char16_t chaveLatin1(char16_t c)
{
    if (c >= 0xC0 && c <= 0xFF) {
        // À..ÿ, folded: the capitals and the small letters share a row.
        static const char kLetras[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTS";
        const char16_t base = c >= 0xE0 ? c - 0x20 : c;
        if (c == 0xDF)
            return u'S';
        if (c == 0xFF)
            return u'Y';
        if (c == 0xF7 || c == 0xD7)
            return c; // ÷ and ×
        return char16_t(kLetras[base - 0xC0]);
    }
    switch (c) {
    case 0xAA: return u'A'; // ª
    case 0xB0:              // °
    case 0xBA: return u'O'; // º
    case 0xB9:              // ¹
    case 0xBC:              // ¼
    case 0xBD: return u'1'; // ½
    case 0xB2: return u'2'; // ²
    case 0xB3:              // ³
    case 0xBE: return u'3'; // ¾
    default: return c;
    }
}

} // namespace

QString NomeEmOrdem(const QString &coluna)
{
    // The database's Brazilian collation of WIN1252: accents and case only
    // break ties, as in ChaveDeNome.
    return coluna + QStringLiteral(" COLLATE WIN_PTBR");
}

QString ChaveDeNome(const QString &nome)
{
    QString chave;
    chave.reserve(nome.size());
    for (const QChar q : nome) {
        const char16_t c = q.unicode();
        if (c < 0x80)
            chave += (c >= u'a' && c <= u'z') ? QChar(c - 0x20) : q;
        else if (c >= 0xA0 && c <= 0xFF)
            chave += QChar(chaveLatin1(c));
        else if (foraDoLatin1NoWin1252(c))
            chave += q;
        else {
            // Beyond what the databases hold: the letter without its marks.
            for (const QChar d : QString(q).normalized(QString::NormalizationForm_D))
                if (d.category() != QChar::Mark_NonSpacing)
                    chave += d.toUpper();
        }
    }
    return chave;
}

int ComparaNomes(const QString &a, const QString &b)
{
    return QString::compare(ChaveDeNome(a), ChaveDeNome(b));
}

namespace {

TextoBuscado buscado(const QString &condicao, int largura, const QString &texto)
{
    TextoBuscado t;
    t.condicao = condicao;
    // No row of a `largura`-character column of the databases' set holds a
    // longer text or one with a character the set cannot keep; the engine
    // would refuse either with its own words rather than find nothing. The
    // statement stays the same, bound to null, which no row matches.
    t.nenhum = texto.size() > largura || !files::cabeEmCp1252(texto);
    t.valores = {t.nenhum ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto)};
    return t;
}

} // namespace

TextoBuscado ContemTexto(const QString &coluna, int largura, const QString &texto)
{
    return buscado(NomeEmOrdem(coluna) + QStringLiteral(" CONTAINING ?"), largura, texto);
}

TextoBuscado ComecaComTexto(const QString &coluna, int largura, const QString &texto)
{
    return buscado(NomeEmOrdem(coluna) + QStringLiteral(" STARTING WITH ?"), largura, texto);
}

bool ContemNoTexto(const QString &onde, const QString &texto)
{
    return ChaveDeNome(onde).contains(ChaveDeNome(texto));
}

bool ComecaComNoTexto(const QString &onde, const QString &texto)
{
    return ChaveDeNome(onde).startsWith(ChaveDeNome(texto));
}
