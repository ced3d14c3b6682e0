#pragma once
#include "platform/db/MemTable.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

// Ledger rows corrected by hand: one product's rows of a period, each of
// which may get another date, history, entry and exit, or be deleted. Only
// those four columns ever change; the product's cost, average and working
// stock stay, and its stock follows from the corrected rows.

inline const QString kMsgErroSolicitacao = QStringLiteral(" Erro na solicitação ");
inline const QString kMsgAlteracaoEfetuada = QStringLiteral("Alteração efetuada com sucesso ! ");
inline const QString kMsgExcluiLancamento = QStringLiteral("Deseja Excluir Este Registro ?");
// The fields as the screen labels them, which a refusal names.
inline const QString kCampoCorrecaoData = QStringLiteral("Data");
inline const QString kCampoCorrecaoHistorico = QStringLiteral("Historico");
inline const QString kCampoCorrecaoEntrada = QStringLiteral("Entrada");
inline const QString kCampoCorrecaoSaida = QStringLiteral("Saida");

class CorrecaoLancamentos {
public:
    explicit CorrecaoLancamentos(db::Connection &c);
    // The database the rows are corrected in.
    db::Connection &Conexao() { return m_c; }

    // The product's name by the code typed (normalised); *achado false when
    // no product has it.
    bool NomeProduto(const QString &codigo, bool *achado, QString *nome, QString *erro) const;

    // The rows loaded: ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, CCUSTO,
    // in the order they were written. Kept in memory: a correction changes
    // its row here as it was stored, a deletion reads the period again.
    db::MemTable &Lista() { return m_lista; }

    // The product's rows dated from `de` to `ate`, both included (dates
    // typed dd/mm/yy). A date that does not exist: false with its message
    // and the list left as it was.
    bool Carrega(const QString &codigo, const QString &de, const QString &ate, QString *erro);
    // The same period read again, the list on the row it stood on (or the
    // nearest one).
    bool Recarrega(QString *erro);

    // The ID of the list's current row; 0 when there is none.
    int IdAtual() const;

    enum class Resultado { Feito, SemLinha, DataInvalida, TextoInvalido, QuantidadeInvalida, Falhou };
    // "&Confirma": the current row gets the date, history (in capitals),
    // entry and exit typed (a blank one is 0). SemLinha (" Erro na
    // solicitação ") without a current row; each with its message naming the
    // field, nothing written: DataInvalida (a date that does not exist or
    // none), TextoInvalido (a history longer than the column or with a
    // character outside the shop's set), QuantidadeInvalida (an entry or
    // exit that is no number, below 0 or beyond a quantity's 999.999:
    // "Entrada: 'abc' não é um valor de ponto flutuante válido").
    Resultado Altera(const QString &data, const QString &historico, const QString &entrada, const QString &saida,
                     QString *erro);
    // "&Excluir" answered Sim: deletes the current row, then reads the
    // period again.
    Resultado Exclui(QString *erro);

private:
    bool le(bool mantemLinha, QString *erro);

    db::Connection &m_c;
    db::MemTable m_lista;
    QString m_codigo;
    QDate m_de, m_ate;
    bool m_carregada = false;
};
