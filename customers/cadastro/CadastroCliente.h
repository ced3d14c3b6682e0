#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class Connection;
}

// The customer record (CLIENTES) as the registry reads and writes it: one
// row by its ID, the columns the screen shows. Every other table holds the
// customer's CODIGO, never its ID.

enum class TipoCampoCliente { Texto, Inteiro, Data, Numero };

struct CampoCliente {
    QString coluna;
    TipoCampoCliente tipo;
    int tamanho;     // characters a text column holds (0 for the others)
    QString rotulo;  // the caption on the screen, for messages
};

// The columns the registry edits, in the order of the screen's fields:
// CODIGO, BLOQUEADO, TIPOFISJUR, NOME, FANTASIA, ENDERECO, BAIRRO, CIDADE,
// ESTADO, CEP, FONE, FAX, INTERNET, EMAIL, CONTATO, CNPJ, ESTADUAL, NASC,
// LIMITE, MEMO (the notes, a text blob).
const QVector<CampoCliente> &CamposFicha();
const CampoCliente *CampoFicha(const QString &coluna);

// One customer: its row's key, the edited columns (null where empty) and the
// loyalty points, which only the sales and the points screen write.
struct FichaCliente {
    qint64 id = 0; // 0: no customer
    QHash<QString, QVariant> valores;
    QVariant pontos;
    // Made by "Novo Cliente" and not stored yet: its first save writes the
    // row. `codigoProposto`: the code is the one proposed (the highest plus
    // one when it was made), worked out again as it is stored.
    bool nova = false;
    bool codigoProposto = false;

    bool existe() const { return id != 0; }
    QVariant valor(const QString &coluna) const { return valores.value(coluna); }
    // The code as a number; false when the row has none.
    bool codigo(int *codigo) const;
    // The code as plain decimal text ("7"), empty when there is none.
    QString textoCodigo() const;
};

// The column's value as its field shows it: a date "dd/mm/yy", the credit
// limit as money ("1500,00", "0,00"), the code without leading zeros.
QString TextoDoCampo(const CampoCliente &campo, const QVariant &valor);
// What was typed into a field, as the column's value: an empty text is null;
// a code must be digits from 1 up within its column (quantia::LeCodigo: no
// sign, no fraction), a date a real "dd/mm/yy" one, the
// limit a number from 0 up to 9.999.999,99 (quantia::kMaiorDinheiro), its
// thousands separated as printed or not (quantia::SemMilhares). False with a
// message naming the field when it is not (a long text repeated by its first
// 30 characters). Whether a text fits its column is the save's to say.
bool ValorDoTexto(const CampoCliente &campo, const QString &texto, QVariant *valor, QString *erro);

// A code typed into the code field: a whole number comes back with at least
// six digits ("7" -> "000007") and its value; false (with the message to
// show) for anything else: letters, or a number beyond 32 bits.
bool CodigoDigitado(const QString &texto, QString *seisDigitos, int *codigo, QString *erro);

// The customer's photo: "C:\kestrum\tamsa\imagens\C" + the code's plain
// decimal text + ".jpg".
QString ArquivoFotoCliente(const QString &codigoTexto);

inline constexpr int kCodigoConsumidor = 1;
inline const QString kMsgConsumidor = QStringLiteral("Cliente Consumidor não excluir");
inline const QString kMsgCodigoUsado = QStringLiteral("Este código já pertence a outro cliente.");
inline const QString kMsgSemCodigoLivre =
    QStringLiteral("Não há código livre acima do maior código cadastrado (2147483647).");
// Asked when the registry closes with something typed and not saved.
inline const QString kMsgGravarCliente = QStringLiteral("Deseja gravar as alterações deste cliente?");
inline const QString kMsgClienteSumiu =
    QStringLiteral("Este cliente não está mais cadastrado (foi excluído em outro terminal).");

class CadastroCliente {
public:
    explicit CadastroCliente(db::Connection &c) : m_c(c) {}

    // The customer whose row has that ID; `ficha` empty (id 0) when none.
    bool Le(qint64 id, FichaCliente *ficha, QString *erro) const;
    // The ID of the first row (by ID) holding the code; 0 when none.
    bool IdDoCodigo(int codigo, qint64 *id, QString *erro) const;

    // "Novo Cliente": a customer not stored yet (FichaCliente::nova), its ID
    // drawn from the generator CLIENTES and its code proposed: one above the
    // highest code in the table (1 when empty). Nothing is written: its first
    // save writes the row, so a save that fails leaves none. Refused with
    // kMsgSemCodigoLivre when the highest code is the column's limit.
    bool Novo(FichaCliente *novo, QString *erro) const;
    // The same with a code chosen by the user; refused (kMsgCodigoUsado) when
    // a customer has it now, and again by the time it is written.
    bool NovoComCodigo(int codigo, FichaCliente *novo, QString *erro) const;

    // Writes what differs between `antes` (as read, or as "Novo Cliente"
    // made it) and `depois`, in one transaction; nothing is written when it
    // is refused (false with the reason). Each text must fit its column and
    // the shop's set, by the column's declaration (db::TextoCabe), the limit
    // be a figure from 0 to 9.999.999,99: refused naming the field
    // otherwise. A new customer's row is inserted whole, with CADASTRO
    // today: a proposed code worked out again after taking the one-row
    // GERAID (two terminals making customers at once follow one another and
    // never store one code twice), a chosen one refused when another customer
    // holds it. A stored customer's changed columns are written by its ID; a
    // new code is looked up again there: refused when another customer holds
    // it, and refused while titles, sales, quotes, service orders or delivery
    // orders hold the old code (they would be left pointing at nobody).
    bool Grava(const FichaCliente &antes, const FichaCliente &depois, QString *erro) const;

    // Deletes the row. The customer's titles and other rows keep the code.
    bool Exclui(qint64 id, QString *erro) const;

    // What holds the code besides CLIENTES: the descriptions of the kinds of
    // rows found ("títulos a receber", "vendas"...), empty when nothing does.
    bool UsosDoCodigo(int codigo, QStringList *usos, QString *erro) const;

private:
    bool prepara(const int *codigo, FichaCliente *novo, QString *erro) const;
    bool insere(const FichaCliente &antes, const FichaCliente &depois, QString *erro) const;
    bool confere(const FichaCliente &antes, const FichaCliente &depois, QString *erro) const;
    db::Connection &m_c;
};

// The message of a renumbering refused because rows hold the old code.
QString MensagemCodigoEmUso(int codigo, const QStringList &usos);
