#include "core/nucleo/OrdemNomes.h"

QString NomeEmOrdem(const QString &coluna)
{
    // The database's Brazilian collation of WIN1252: accents and case only
    // break ties, as in ChaveDeNome.
    return coluna + QStringLiteral(" COLLATE WIN_PTBR");
}

QString ChaveDeNome(const QString &nome)
{
    const QString decomposto = nome.normalized(QString::NormalizationForm_D);
    QString chave;
    chave.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            chave += c.toUpper();
    return chave;
}

int ComparaNomes(const QString &a, const QString &b)
{
    return QString::compare(ChaveDeNome(a), ChaveDeNome(b));
}
