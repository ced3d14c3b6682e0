#pragma once
// The order screen's data: one order read by its row, its service and part
// lines read by its number, the totals, and every write the screen makes.
#include "core/nucleo/Dinheiro.h"
#include "platform/db/Query.h"
#include "platform/regional/ValorDigitado.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {
class Connection;
}

namespace servico {

inline const QString kMsgOrdemNaoLocalizada = QStringLiteral("Ordem de Serviço não localizado- Abrir uma?");
inline const QString kMsgExcluiRegistro = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString kMsgOrdemExcluida = QStringLiteral("Esta ordem de serviço foi excluída em outro terminal.");
// Asked, after the reason, when what a screen holds cannot be saved as it closes.

// The header columns the screen edits in place, in its field order.
// Text columns are kept in capitals where the screen turns letters into
// capitals, whole: the save refuses one its column cannot hold.
struct CampoOrdem {
    QString coluna;
    int tamanho;
};
// EQUIPAMENTO, ANO, MARCA, KM, MODELO (the five captioned fields, in the
// order of Equipamento.ini's lines) and DEFEITO1.
const QVector<CampoOrdem> &CamposDescritivos();
// A header column as a refusal names it: the descriptive fields by their
// default captions ("Equipamento", "Defeito"), the others by their names.
QString RotuloColunaOrdem(const QString &coluna);

// The largest order number typed for a new order, far below the column's
// limit, so "&A-Novo" (the greatest plus one) always has numbers left; the
// number field's name, which the refusal names.
inline constexpr int kMaiorNumeroDigitado = 999999;
inline const QString kCampoNumeroOrdem = QStringLiteral("Num. Ordem Serviço");

// The order with its lines. The current order is one ORDSERVICO row read by
// its ID; header edits wait in it until saved (Salva), and only the columns
// changed are written back. Orders are walked in number order (equal numbers
// by ID), read one at a time from the database.
class OrdemServico {
public:
    explicit OrdemServico(db::Connection &c);

    bool TemAtual() const { return m_id != 0; }
    qint64 IdAtual() const { return m_id; }
    int NumeroAtual() const;
    // A column of the current order as it stands (with pending edits).
    QVariant Valor(const QString &coluna) const;
    QString Texto(const QString &coluna) const;
    QDate Data(const QString &coluna) const;

    db::Query &Servicos() { return m_servicos; }
    db::Query &Pecas() { return m_pecas; }
    Centavos TotalServicos() const { return m_totalServicos; }
    Centavos TotalPecas() const { return m_totalPecas; }
    Centavos Total() const { return m_totalServicos + m_totalPecas; }
    // A total as the screen shows it: "#0.00" in width 12, trimmed ("12,50").
    static QString TextoTotal(Centavos c);

    // The technician's name: the seller whose code TECNICO holds, else
    // "Não Informado..".
    QString NomeTecnico() const;
    // The technician list: "0001 - NOME" for every seller, in code order.
    bool ListaTecnicos(QStringList *itens, QString *erro) const;

    // Shows the first order (lowest number); no order leaves none current.
    bool Abre(QString *erro);

    // Pending header edits.
    bool Alterado() const;
    void Altera(const QString &coluna, const QVariant &valor);
    // Writes the pending edits (the changed columns, by ID). A text its
    // column cannot hold whole is refused naming its field
    // (RotuloColunaOrdem), nothing written. False with the message or the
    // database's text; the edits stay pending.
    bool Salva(QString *erro);
    void Descarta();

    enum class Movimento { Primeiro, Anterior, Proximo, Ultimo };
    // Saves pending edits first; stays where it is when that fails.
    bool Navega(Movimento m, QString *erro);
    // The order with that row becomes current (pending edits saved first).
    bool VaiPara(qint64 id, QString *erro);
    // The first order (by ID) with that number becomes current; *achou
    // false leaves everything as it was.
    bool Localiza(int numero, bool *achou, QString *erro);

    // "&A-Novo": pending edits saved, then the number one above the highest
    // stored below the column's limit (1 on an empty table), drawn inside the inserting transaction
    // after raising the shop's counter row, so two terminals take turns and
    // never store one number twice. The new order (number and entry date)
    // becomes current.
    bool Novo(QString *erro);
    // A typed number no order had ("Abrir uma?" answered Sim): the order is
    // stored with that number and today's entry date, unless another
    // terminal stored that number meanwhile, in which case that order is
    // shown (*jaExistia true) and nothing is written. A number above
    // kMaiorNumeroDigitado is refused with the message naming the field.
    bool Cria(int numero, bool *jaExistia, QString *erro);

    // The customer of the current order: the customer with that code
    // (CODCLIENTE, CLIENTE from its NOME), the entry date set to today only
    // when it is empty; saved at once with the other pending edits. An
    // unknown code, or no current order, changes nothing (*achou false).
    bool AtribuiCliente(int codigo, bool *achou, QString *erro);
    // The technician: the first four characters of a list item (pending).
    void AtribuiTecnico(const QString &item);
    // The status by its position 1..8, saved at once with the pending edits.
    bool AtribuiStatus(int posicao, QString *erro);

    // Deletes a service or part line by its row; the lines and totals are
    // read again either way.
    bool ExcluiServico(qint64 id, QString *erro);
    bool ExcluiPeca(qint64 id, QString *erro);
    // "&G-Excluir Ordem": the current order and every line of its number, in
    // one transaction. The next order in number order (else the previous)
    // becomes current, with its own lines and totals.
    bool ExcluiOrdem(QString *erro);

    // Reads the lines of the current order's number again and the totals.
    bool RecarregaLinhas(QString *erro);

private:
    bool le(qint64 id, QString *erro);
    bool insere(std::optional<int> numero, bool *jaExistia, QString *erro);
    bool vizinho(Movimento m, qint64 *id, QString *erro);

    db::Connection &m_c;
    qint64 m_id = 0;
    QVariantMap m_lido;  // the row as read (upper-case column names)
    QVariantMap m_atual; // with the pending edits
    db::Query m_servicos;
    db::Query m_pecas;
    Centavos m_totalServicos, m_totalPecas;
};

// ---------------------------------------------------------------------------
// Line entry
// ---------------------------------------------------------------------------

// The line dialogs' fields, as a refusal names them.
inline const QString kCampoServico = QStringLiteral("Serviço");
inline const QString kCampoProduto = QStringLiteral("Produto");
inline const QString kCampoQuantidade = QStringLiteral("Quantidade");
inline const QString kCampoValor = QStringLiteral("Valor");

// One ORDARQSERV row of a service: every row but the last has only a name.
struct LinhaServico {
    QString nome;
    QVariant quant, valor; // null on continuation rows
};
// The rows a service becomes: the description, then each further line that
// is not empty, in order; the last carries quantity and value. Names and
// figures as typed: GravaServico refuses what its columns cannot hold.
QVector<LinhaServico> LinhasDoServico(const QString &descricao, const QStringList &outras, double quant,
                                      double valor);
// Writes the service's rows under the order number in one transaction, the
// value to the cent (halves away from zero, ArredondaCentavos, as the product
// prices are stored): none of them stays when one fails (false with the
// database's text). Nothing is written, and the message names the field, for a name longer
// than ORDARQSERV.NOME or with a character outside the shop's set
// ("Serviço"), a quantity outside 0 to 999.999 ("Quantidade") or a value
// outside 0 to 9.999.999,99 ("Valor").
bool GravaServico(db::Connection &c, int numeroOrdem, const QVector<LinhaServico> &linhas, QString *erro);

// A catalogue entry or a product as line entry offers it.
struct Oferta {
    QString nome;
    double valor = 0;
};
// The catalogue entry with that code (compared as text, trimmed).
std::optional<Oferta> ServicoDoCatalogo(db::Connection &c, const QString &codigo, QString *erro = nullptr);
// The product with that code (as CodigoPeca writes it): name and table-A price.
std::optional<Oferta> ProdutoDaPeca(db::Connection &c, const QString &codigo, QString *erro = nullptr);

// Writes one part line, its value to the cent; the code is normalised
// (CodigoPeca) and written whole. An empty code writes nothing (*gravada
// false); a code no product has is written as typed. Nothing is written, and
// the message names the field, for a code longer than ORDARQPROD.CODPROD or
// with a character outside the shop's set ("Produto"), a quantity outside 0
// to 999.999 ("Quantidade") or a value outside 0 to 9.999.999,99 ("Valor").
// False with the database's text when it refuses.
bool GravaPeca(db::Connection &c, int numeroOrdem, const QString &codigo, double quant, double valor,
               bool *gravada, QString *erro);

// ---------------------------------------------------------------------------
// Service catalogue
// ---------------------------------------------------------------------------

inline const QString kMsgServicoNaoLocalizado = QStringLiteral("Servico nao Localizado, Cadastra?");

// The catalogue (SERVICO) in code order, the current entry kept by its ID.
class CatalogoServicos {
public:
    explicit CatalogoServicos(db::Connection &c);

    db::Query &Lista() { return m_lista; }
    bool TemAtual() const { return m_lista.Active() && !m_lista.IsEmpty() && m_lista.currentIndex() >= 0; }
    qint64 IdAtual() const;
    QString CodigoAtual() const;
    QString NomeAtual() const;
    double ValorAtual() const;

    bool Abre(QString *erro);
    // The entry at a list row becomes current.
    void VaiParaLinha(int linha);
    enum class Movimento { Primeiro, Anterior, Proximo, Ultimo };
    void Navega(Movimento m);
    // The entry with that code (trimmed, in capitals) becomes current.
    bool Localiza(const QString &codigo, bool *achou, QString *erro);
    // Stores an entry with that code (trimmed, in capitals) and makes it
    // current; when the code was stored meanwhile (another terminal), that
    // entry becomes current and nothing is written.
    bool Cadastra(const QString &codigo, QString *erro);
    // "Confirma": name (capitals) and value, to the cent, of the current
    // entry; a name its column cannot hold whole, or a value that is no
    // amount (below 0, past 9.999.999,99), refused naming its field. A code
    // Cadastra is given is held to its column the same way ("Codigo").
    bool Salva(const QString &nome, double valor, QString *erro);
    // "Excluir": the current entry; the next (else the previous) becomes current.
    bool Exclui(QString *erro);

private:
    bool recarrega(qint64 id, QString *erro);
    db::Connection &m_c;
    db::Query m_lista;
};

} // namespace servico
