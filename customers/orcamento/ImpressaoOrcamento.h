#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
class DataSet;
}
namespace report {
class Relatorio;
}

// Printing a quote: the 40-column receipt text, the lines of the A4 page
// "PEDIDO DE VENDA" (its item lines, size/colour tables and instalment
// lines), and the size/colour table composer that the production packing
// list uses too. Plain functions over the values the entry screen holds;
// the only database reads are the customer block and a grid product's
// column and row titles.

// The shop's header of the receipt; by default the values of this run.
struct LojaImpressa {
    QString nome;
    QString endereco;
    QString cidade;
    QString estado;
    QString cnpj;
};
LojaImpressa LojaDaSessao();

// One item line of the quote (ORCAITEM).
struct ItemImpresso {
    QString codigo;
    QString nome;
    double valor = 0;      // unit price
    double quantidade = 0;
    QString grade;         // "col,row,qty:..." or empty
};

// A promoted product of the quote (the screen's promotion table). Only
// those whose quantity reaches the minimum (limite) print a discount line.
struct PromocaoImpressa {
    QString nome;
    double quantidade = 0;   // its units over all lines
    double valorTabela = 0;  // table-A price
    double valorPromocao = 0;
    double limite = 0;       // minimum quantity; 0: already reached
    bool atingida() const { return quantidade >= limite; }
};

// A row of the instalment table: two instalments side by side; the second
// is absent when valor1 is 0.
struct ParcelaImpressa {
    QDate data;
    double valor = 0;
    QDate data1;
    double valor1 = 0;
};

// A quote as the entry screen prints it.
struct OrcamentoImpresso {
    QString numero;         // the quote number as the screen shows it
    QString codigoCliente;  // CLIENTES.CODIGO; the A4 customer block is read by it
    QString nomeCliente;
    QString prazo;          // ORCAPED.PRAZO ("01-DINHEIRO")
    QString observacao;
    QString vendedor;       // the seller list's text, "01-NAME"
    QString tipoVenda;      // the "Tipo de Venda" text
    int percentual = 0;     // discount percentage (whole number)
    double desconto = 0;    // the screen's "Desconto" (percentage + promotions)
    double total = 0;       // the screen's "Total"
    bool producao = false;  // "  Imprimir Pedido Produção": quantities only
    QList<ItemImpresso> itens;
    QList<PromocaoImpressa> promocoes;
    QList<ParcelaImpressa> parcelas;
    LojaImpressa loja = LojaDaSessao();
    QDateTime momento = QDateTime::currentDateTime(); // date and time on the receipt
};

// --- The 40-column receipt ----------------------------------------------------

// The receipt text, one entry per line (at most 40 columns each), with the
// three empty lines at its end.
QStringList TextoOrcamento40(const OrcamentoImpresso &o);

// --- Size/colour tables -------------------------------------------------------

struct OpcoesTabelaGrade {
    // Drops the columns, then the rows, without quantities (the quote page).
    bool compacta = true;
    // A second entry for a cell adds to it (the packing list's joined texts);
    // otherwise the last entry of a cell holds.
    bool somaRepetidas = false;
    // At most this many columns side by side (the title column counted): a
    // wider table is drawn as several tables one under the other, each
    // with the title column. 0: no limit.
    int colunasPorBloco = 0;
};

// The columns of a table that fit across the A4 page at the small size.
inline constexpr int kColunasGradeA4 = 15;

// The "#" lines of the table of one grid text: for each row drawn, the rule
// "#-" + 11 "-" per column and the row "#|" + each cell centred in 10 + "|";
// a closing rule after the last. colunas / linhas are the product's GRADECOL
// and GRADEROW lists ("count@title@...@"). Entries whose column or row is not
// a whole number from 1 are skipped; the table has the size its entries ask
// for. Empty when no row has a quantity or title to show.
QStringList TabelaGrade(const QString &grade, const QString &colunas, const QString &linhas,
                        const OpcoesTabelaGrade &opcoes = {});

// --- The A4 page -------------------------------------------------------------------

// The product's grid title lists, for the tables of the A4 page.
using TitulosProdutoFn = std::function<bool(const QString &codigo, QString *colunas, QString *linhas, QString *erro)>;
// Reads PRODUTOS.GRADECOL / GRADEROW by code (a missing product: two empty lists).
TitulosProdutoFn TitulosDoBanco(db::Connection &c);

struct PaginaPedido {
    QStringList linhas;    // the detail lines (the in-memory "orca" rows, in order from 0)
    QStringList parcelas;  // "Par:A-dd/mm/yy R$ 0,00| Par:B-..." one per instalment row
    double quantidade = 0; // total quantity
    double soma = 0;       // sum of quantity x price
};

// The A4 detail lines: per item the 80-column line (without prices on a
// production order), its size/colour table, the separator; then the
// instalment lines. False with erro when a product's titles cannot be read.
// larguraQuantidade: the quantity column's width; colunasPorBloco: as in
// OpcoesTabelaGrade (0: one table however wide).
bool ComponhaPaginaPedido(const OrcamentoImpresso &o, const TitulosProdutoFn &titulos, PaginaPedido *pagina,
                          QString *erro, int larguraQuantidade = 8, int colunasPorBloco = kColunasGradeA4);

// One instalment row as printed: r from 0 letters it chr(65 + 2r) / chr(66 + 2r).
QString LinhaParcela(const ParcelaImpressa &p, int r);

// The seller's name on the page: the text after the code and "-", at most
// 20 characters, trimmed.
QString NomeVendedorImpresso(const QString &vendedor);

// The customer block of the page (CLIENTES by code).
struct ClienteImpresso {
    bool encontrado = false;
    QString codigo;
    QString nome;
    QString endereco, bairro, cidade, estado, cep, cnpj, estadual, fone, email;
};
// Reads the customer by code. Not found (or a code that is not a number):
// encontrado false with code "1" and name "Consumidor" (the screen shows
// those). False with erro only on a database error.
bool LeClienteImpressao(db::Connection &c, const QString &codigo, ClienteImpresso *cliente, QString *erro);

// --- Report forms of "#" lines ------------------------------------------------------

// Binds a report's detail band to a table of printed lines (field TEXTO),
// as the A4 quote and the packing list print them: the layout's detail band
// holds a text element "Linha" (8 pt, fixed pitch) and "LinhaGrade" (5 pt);
// a line that begins with "#" prints in LinhaGrade as two blanks and the
// rest, trimmed, on a band 7 units high, any other line trimmed in Linha on
// a band 13 units high.
void LigaLinhasImpressas(report::Relatorio &rel, db::DataSet &linhas);

// The message of any failure while composing or showing a printout.
inline const QString kErroGerarRelatorio = QStringLiteral(" Erro ao gerar relatorio ");
