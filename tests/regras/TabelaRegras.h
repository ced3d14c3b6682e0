#pragma once
// The table of every rule that writes: its fields as the screen labels them,
// the kind of each (how its text is read, so what it must become or be
// refused as), and a small call of the rule with the fields given as texts.
// tst_regras walks it with hostile values; a rule added to a rules library
// that writes joins it (tst_regras fails on a writing statement in a
// function no row lists).
#include "platform/db/Connection.h"
#include "platform/regional/ValorDigitado.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace regras {

// The shop a rule runs on: a copy of the demo shop's two databases.
struct Contexto {
    std::unique_ptr<testsupport::TempRoot> raiz;
    std::unique_ptr<db::Connection> c;     // the shop's database
    std::unique_ptr<db::Connection> local; // the terminal's own
    int chamada = 0;                       // counts the calls, for "%n" in good values
    // A value the rule's preparation leaves for its calls (an ID, a number).
    QHash<QString, QVariant> guardado;

    // A statement of the test's own; false with a warning when refused.
    bool sql(const QString &comando, const QVariantList &valores = {}, db::Connection *em = nullptr);
    // The first column of the first row, null when none.
    QVariant valor(const QString &select, const QVariantList &valores = {}, db::Connection *em = nullptr);
    // The columns of the first row by name (upper case); empty when none.
    QVariantMap linha(const QString &select, const QVariantList &valores = {}, db::Connection *em = nullptr);
};

// The texts given to a call, by the field's name.
using Valores = QHash<QString, QString>;

// What a call answered.
struct Resposta {
    bool gravou = false;
    QString mensagem; // the refusal or the database's text
    // What the database holds now for each field the call wrote, by the
    // field's name; a field the call wrote nothing for is left out.
    QHash<QString, QVariant> gravado;

    static Resposta Recusa(const QString &m)
    {
        Resposta r;
        r.mensagem = m;
        return r;
    }
};

// What a field's text must become: refused, or stored as this value (an
// invalid QVariant: nothing stored for it, as a blank optional field).
struct Leitura {
    bool aceita = false;
    QVariant valor;
};

// The kinds of field, as the hostile walk judges them: which values every
// reader of that kind refuses whatever the rule.
enum class Tipo { Dinheiro, Quantidade, Percentual, Codigo, Chave, Data, Contagem, Texto, Opcao };

struct Campo {
    QString nome; // as the screen labels it, as a refusal names it
    Tipo tipo = Tipo::Texto;
    QString bom; // a value the rule takes; "%n" is replaced by a number new at each call
    std::function<Leitura(Contexto &, const QString &)> le;
    // A blob text takes any length: the long text is no refusal there.
    bool semLimite = false;
    // A value the rule acts on without keeping it (an order deleted, a
    // supplier named): an accepted one is only checked to be taken.
    bool soConfere = false;
};

struct Regra {
    QString nome; // the rule, as its header names it
    // The source functions whose writing statements this row covers,
    // "folder/File.cpp:Function" (tst_regras scans the rules' sources).
    QStringList funcoes;
    QVector<Campo> campos;
    // Rows the calls need, written once on the fresh shop; false fails.
    std::function<bool(Contexto &)> prepara;
    // What each call needs written before it (an open cash session to
    // close): run before the rows are summed, so it never counts as the
    // rule's write.
    std::function<bool(Contexto &)> preparaChamada;
    std::function<Resposta(Contexto &, const Valores &)> chama;
    // A row with no field: why no value reaches it typed (deleting the row
    // shown, a lock, figures the program works out and checks on its way).
    QString semCampos;
};

// --- The kinds' readings (the readers the rules use, so "stored exactly as
// its reading" holds whichever way a reader changes) -----------------------------

// How a figure field takes what is not a plain positive number.
struct Faixa {
    bool obrigatorio = false; // blank refused; else blank reads `vazio`
    bool zero = true;         // 0 taken
    bool negativo = false;    // below 0 taken (down to minus the kind's limit)
    QVariant vazio = 0.0;     // what a blank becomes when taken (invalid: nothing stored)
    int casas = -1;           // decimals where the column keeps finer than the kind (a unit cost: 3)
};
Campo Figura(const QString &nome, quantia::Tipo tipo, const QString &bom, Faixa faixa = {});
// A figure that must be typed and above 0 (quantia::LeAcimaDeZero).
Campo AcimaDeZero(const QString &nome, quantia::Tipo tipo, const QString &bom);
// A code of digits (quantia::LeCodigo); blank is 0 unless `obrigatorio`; 0
// refused when `zero` is false.
Campo Codigo(const QString &nome, const QString &bom, bool obrigatorio = false, bool zero = true,
             qint64 maior = quantia::kMaiorCodigo);
// A product's code, normalised: taken only when it names a product; a blank
// one taken as nothing when `vazioDesiste` (the line is given up).
Campo Produto(const QString &nome, const QString &bom, bool vazioDesiste = false);
// A key of another kind (a kit's code, a supplier's): taken, as `le` reads
// it, only when `existe` finds it.
Campo Chave(const QString &nome, const QString &bom, std::function<QVariant(Contexto &, const QString &)> existe);
// A date (quantia::LeData); blank refused, or read as `vazio` (a null
// QVariant: nothing stored; a date: that day).
Campo Data(const QString &nome, const QString &bom, bool aceitaVazio = false, QVariant vazio = QVariant());
// A count of whole units (quantia::LeContagem).
Campo Contagem(const QString &nome, const QString &bom, int minimo, int maior);
// A text for `tabela`.`coluna` (db::TextoCabe), in capitals when the rule
// stores it so, after `prefixo` when the rule puts one before it; blank
// refused when `obrigatorio`, else stored as `vazio` (invalid: nothing
// stored).
struct OpcoesTexto {
    bool obrigatorio = false;
    bool maiusculas = false;
    QString prefixo;
    QVariant vazio = QString();
    bool local = false; // a column of the terminal's own database
};
Campo Texto(const QString &nome, const QString &bom, const QString &tabela, const QString &coluna,
            OpcoesTexto opcoes = {});
// One of a few codes (quantia::LeOpcao).
Campo Opcao(const QString &nome, const QString &bom, const QStringList &opcoes);

// A figure the caller has already read, as a caller hands it to a rule:
// the text as a plain number ("." or "," for the fraction), blank 0, no
// number NaN (a rule must not trust its caller).
double Bruto(const QString &texto);
// Its reading: quantia::ConfereTipo of Bruto, held to the faixa.
Campo FiguraLida(const QString &nome, quantia::Tipo tipo, const QString &bom, Faixa faixa = {});

// The values as a call gives them: every field's good value, "%n" made new.
Valores Bons(Contexto &ctx, const Regra &regra);

// A call's answer when it wrote: what the database holds, by field.
Resposta Gravado(std::initializer_list<std::pair<QString, QVariant>> valores);
// Fields by their label and the column of `tabela` each is stored in.
using Colunas = QVector<std::pair<QString, QString>>;
// A text field per column, each with the good value `bom`.
QVector<Campo> Textos(const Colunas &colunas, const QString &bom, const QString &tabela);
// What a call stored: each field's column in `linha`, added to `r`.
Resposta GravadoNasColunas(const QVariantMap &linha, const Colunas &colunas, Resposta r = Gravado({}));
// A row whose rule takes no value typed, and why.
Regra SemCampos(const QString &nome, const QStringList &funcoes, const QString &porque);

// --- The table, by area ------------------------------------------------------------

QVector<Regra> RegrasProdutos();
QVector<Regra> RegrasCore();
QVector<Regra> RegrasVenda();
QVector<Regra> RegrasClientes();
QVector<Regra> RegrasFinanceiro();
QVector<Regra> RegrasServico();

// Every row.
QVector<Regra> Tabela();

} // namespace regras
