/*
 * Prepares the customer reports for printing: each constructor ties a data set to a layout and,
 * where lines need worked-out figures, registers handlers that run as the bands print. Some forms
 * open their query during construction, while labels and debts print from tables defined field by
 * field and filled later through Preenche. Detail handlers keep running balances or totals in
 * members, and a handler after the summary band puts these back so that a further rendering starts
 * from the same figures. Failures leave their text in m_erro and the remaining steps undone, so it
 * has to be looked at before the report is shown.
 */
#include "customers/relatorios/RelatoriosQui.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The shop's name in the page header: the session's, read with the shop's
// row at the login.
void empresaNoCabecalho(report::Relatorio &r)
{
    r.setTexto(QStringLiteral("Empresa"), NomeEmpresa);
}
QString dinheiro(double v)
{
    return regional::formatFloat(u"0.00", v);
}
} // namespace

// --- Listing ------------------------------------------------------------------

TFormListCliQui::TFormListCliQui(db::Connection &con, OrdemClientes ordem, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitListCliQui.json"))
{
    QuickRep1.setDados(&Query1);
    // The header gets the shop's name only after a successful read; on failure m_erro holds the
    // reason.
    if (AbreListagemClientes(Query1, ordem, &m_erro))
        empresaNoCabecalho(QuickRep1);
}

// --- Birthdays ----------------------------------------------------------------

TFormAnivQui::TFormAnivQui(db::Connection &con, int mes, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitAnivQui.json"))
{
    QuickRep1.setDados(&Query1);
    // The variable gets an empty value up front so that it exists before the first line is laid
    // out.
    QuickRep1.setVariavel(QStringLiteral("diaMesLinha"), QString());
    // The handler reads Query1's current row, so it relies on the query standing on the line being
    // printed.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        QuickRep1.setVariavel(QStringLiteral("diaMesLinha"),
                              DiaMesNascimento(Query1.FieldByName(QStringLiteral("NASC")).AsDate()));
        return true;
    });
    if (AbreAniversariantes(Query1, mes, &m_erro))
        empresaNoCabecalho(QuickRep1);
}

// --- Labels -------------------------------------------------------------------

TFormMalDirQui::TFormMalDirQui(QObject *parent) : QObject(parent), m_offsets(LeOffsetsEtiqueta())
{
    const QString campos[] = {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("C"),
                              QStringLiteral("U"), QStringLiteral("P"), QStringLiteral("B")};
    // Makes 18 fields, N1 to B3: a letter for the value and a digit for the label's place in the
    // row. Preenche builds the same names, so the two must change together.
    for (int s = 1; s <= 3; ++s)
        for (const QString &c : campos)
            Etiquetas.addField(c + QString::number(s), QMetaType::QString);
    Etiquetas.Open();
    QuickRep1.setDados(&Etiquetas);

    // The layout with the shop's offsets: the second and third columns
    // moved to one and two column distances, the row height and the top.
    QFile modelo(QStringLiteral(":/relatorios/UnitMalDirQui.json"));
    if (!modelo.open(QIODevice::ReadOnly) || !m_pasta.isValid()) {
        m_erro = QStringLiteral("UnitMalDirQui.json: ") + modelo.errorString();
        return;
    }
    QJsonObject raiz = QJsonDocument::fromJson(modelo.readAll()).object();
    QJsonObject bandas = raiz.value(QLatin1String("bandas")).toObject();
    QJsonObject detalhe = bandas.value(QLatin1String("detalhe")).toObject();
    QJsonArray elementos = detalhe.value(QLatin1String("elementos")).toArray();
    for (int i = 0; i < elementos.size(); ++i) {
        QJsonObject e = elementos.at(i).toObject();
        // The second character of an element's name is its slot, so "N2" gives 2. A name without a
        // digit there gives 0, and that element keeps its place.
        const int slot = e.value(QLatin1String("nome")).toString().mid(1, 1).toInt();
        // Slot 1 stays where the layout puts it. With a distance of 232, slot 2 starts at 232 and
        // slot 3 at 464.
        if (slot > 1)
            e.insert(QLatin1String("x"), (slot - 1) * m_offsets.horizontal);
        elementos.replace(i, e);
    }
    // Qt's JSON objects and arrays are copies, so each changed piece has to be put back into its
    // parent, from the elements up to the root; skip one step and the saved layout keeps the old
    // values.
    detalhe.insert(QLatin1String("elementos"), elementos);
    // A zero or negative height from the offsets file becomes 1, so the row band keeps some
    // height.
    detalhe.insert(QLatin1String("altura"), qMax(1, m_offsets.vertical));
    bandas.insert(QLatin1String("detalhe"), detalhe);
    raiz.insert(QLatin1String("bandas"), bandas);
    // The changed layout needs a real file because resources under ":/" cannot be written and
    // carrega takes a path.
    const QString arquivo = m_pasta.filePath(QStringLiteral("UnitMalDirQui.json"));
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(QJsonDocument(raiz).toJson()) < 0) {
        m_erro = saida.errorString();
        return;
    }
    // Closing flushes the buffered text to disk; loading before that could read an incomplete
    // layout.
    saida.close();
    if (!QuickRep1.carrega(arquivo)) {
        m_erro = QuickRep1.erro();
        return;
    }
    // The top alignment moves the first row down; none leaves it where it is.
    if (m_offsets.topo > 0)
        QuickRep1.setAlturaBanda(QStringLiteral("titulo"), m_offsets.topo);
    else
        QuickRep1.setBandaAtiva(QStringLiteral("titulo"), false);
}

void TFormMalDirQui::Preenche(const QVector<Etiqueta> &etiquetas)
{
    // Emptying first makes a second call replace the earlier labels instead of adding to them.
    Etiquetas.EmptyTable();
    for (const QVector<Etiqueta> &linha : LinhasDeEtiquetas(etiquetas)) {
        Etiquetas.Append();
        // The last row may hold fewer than three labels, and only the slots it has are set: with 4
        // labels, the second row fills slot 1 alone.
        for (int s = 0; s < linha.size(); ++s) {
            const Etiqueta &e = linha.at(s);
            const QString n = QString::number(s + 1);
            Etiquetas.FieldByName(QStringLiteral("N") + n).setAsString(e.nome);
            Etiquetas.FieldByName(QStringLiteral("E") + n).setAsString(e.endereco);
            Etiquetas.FieldByName(QStringLiteral("C") + n).setAsString(e.cidade);
            Etiquetas.FieldByName(QStringLiteral("U") + n).setAsString(e.estado);
            Etiquetas.FieldByName(QStringLiteral("P") + n).setAsString(e.cep);
            Etiquetas.FieldByName(QStringLiteral("B") + n).setAsString(e.bairro);
        }
        // A refused row ends the filling, with the rows already posted still in the table, so
        // m_erro is what tells a partial run from a full one.
        if (!Etiquetas.Post()) {
            m_erro = Etiquetas.LastError();
            return;
        }
    }
    Etiquetas.First();
}

// --- Debts --------------------------------------------------------------------

TFormListDebClienteQui::TFormListDebClienteQui(db::Connection &con, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitListDebClienteQui.json"))
{
    Lista.addField(QStringLiteral("Codigo"), QMetaType::Int);
    Lista.addField(QStringLiteral("Cliente"), QMetaType::QString);
    Lista.addField(QStringLiteral("Credito"), QMetaType::Double);
    Lista.addField(QStringLiteral("Debito"), QMetaType::Double);
    Lista.addField(QStringLiteral("Total"), QMetaType::Double);
    Lista.Open();
    QuickRep1.setDados(&Lista);
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        const double total = Lista.FieldByName(QStringLiteral("Total")).AsFloat();
        // The sign picks the column and the amount prints without it: -45.10 appears as 45.10
        // under Devedor and raises that total by 45.10. The other column is blanked so that the
        // previous line's amount does not remain there.
        if (total > 0) {
            QuickRep1.setTexto(QStringLiteral("Credor"), dinheiro(total));
            QuickRep1.setTexto(QStringLiteral("Devedor"), QString());
            // Rounding after each addition keeps binary remainders from building up over a long
            // list.
            m_credor = ArredondaCentavos(m_credor + total);
        } else {
            QuickRep1.setTexto(QStringLiteral("Credor"), QString());
            QuickRep1.setTexto(QStringLiteral("Devedor"), dinheiro(-total));
            m_devedor = ArredondaCentavos(m_devedor - total);
        }
        return true;
    });
    // The totals are complete only once the last detail line has run, so their texts are set just
    // before the summary prints.
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setTexto(QStringLiteral("SomaCredor"), dinheiro(m_credor));
        QuickRep1.setTexto(QStringLiteral("SomaDevedor"), dinheiro(m_devedor));
        return true;
    });
    // Printing from the preview lays the pages out again: same totals.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { m_credor = m_devedor = 0; });
    empresaNoCabecalho(QuickRep1);
}

void TFormListDebClienteQui::Preenche(const QVector<SaldoConta> &saldos)
{
    Lista.EmptyTable();
    for (const SaldoConta &s : saldos) {
        Lista.Append();
        Lista.FieldByName(QStringLiteral("Codigo")).setAsInteger(s.codigo);
        Lista.FieldByName(QStringLiteral("Cliente")).setAsString(s.cliente.left(40));
        Lista.FieldByName(QStringLiteral("Credito")).setAsFloat(s.credito);
        Lista.FieldByName(QStringLiteral("Debito")).setAsFloat(s.debito);
        Lista.FieldByName(QStringLiteral("Total")).setAsFloat(s.total);
        // Stops at the first refused row; the rows before it remain and m_erro carries the reason.
        if (!Lista.Post()) {
            m_erro = Lista.LastError();
            return;
        }
    }
    Lista.First();
}

// --- Extract ------------------------------------------------------------------

TFormFichaClienteQui::TFormFichaClienteQui(db::Connection &con, int cliente, const QDate &inicio, const QDate &fim,
                                           const QString &nome, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitFichaClienteQui.json"))
{
    QuickRep1.setDados(&Query1);
    QuickRep1.setVariavel(QStringLiteral("historicoLinha"), QString());
    QuickRep1.setVariavel(QStringLiteral("saldoLinha"), 0.0);
    // Works line by line on Query1's current row and carries the balance from one line to the next
    // in m_saldo, so the lines must be laid out in query order.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        QuickRep1.setVariavel(QStringLiteral("historicoLinha"),
                              HistoricoExtrato(Query1.FieldByName(QStringLiteral("DUPLICATA")).AsString(),
                                               Query1.FieldByName(QStringLiteral("HISTORICO")).AsString()));
        // The balance is updated before it is handed to the layout, so each line shows the balance
        // after its own movement. With an opening 100.00, a debit of 30.00 and then a credit of
        // 5.00 print 70.00 and 75.00.
        m_saldo = SaldoAposMovimento(m_saldo, Query1.FieldByName(QStringLiteral("DC")).AsString(),
                                     Query1.FieldByName(QStringLiteral("VALOR")).AsFloat());
        QuickRep1.setVariavel(QStringLiteral("saldoLinha"), m_saldo);
        return true;
    });
    // A second rendering (printing from the preview) starts from the
    // opening balance again.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { m_saldo = m_anterior; });
    QuickRep1.setTexto(QStringLiteral("NomeCliente"), nome);
    QuickRep1.setTexto(QStringLiteral("Periodo"), QStringLiteral("Periodo de ") + regional::dateToStr(inicio)
                                                      + QStringLiteral(" a ") + regional::dateToStr(fim));
    // The opening balance has to be known before the first line prints. If it cannot be read, the
    // movements are not opened at all.
    if (!SaldoAnteriorExtrato(con, cliente, inicio, &m_anterior, &m_erro))
        return;
    // This seeds the first rendering; the handler after the summary seeds the later ones from the
    // same m_anterior.
    m_saldo = m_anterior;
    QuickRep1.setTexto(QStringLiteral("SaldoAnterior"), dinheiro(m_anterior));
    if (AbreMovimentosExtrato(Query1, cliente, inicio, fim, &m_erro))
        empresaNoCabecalho(QuickRep1);
}

// --- Products by customer -----------------------------------------------------

TFormProdClienteQui::TFormProdClienteQui(db::Connection &con, int cliente, const QDate &inicio, const QDate &fim,
                                         QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitProdClienteQui.json"))
{
    QuickRep1.setDados(&Query1);
    QuickRep1.setVariavel(QStringLiteral("quantLinha"), QString());
    QuickRep1.setVariavel(QStringLiteral("valorLinha"), QString());
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        const double saida = Query1.FieldByName(QStringLiteral("SAIDA")).AsFloat();
        // VALOR acts as a unit price here: a SAIDA of 3 at 2.50 prints 7.50.
        const double valor = saida * Query1.FieldByName(QStringLiteral("VALOR")).AsFloat();
        QuickRep1.setVariavel(QStringLiteral("quantLinha"), FormataValor(QStringLiteral("#0.0"), 10, saida).trimmed());
        QuickRep1.setVariavel(QStringLiteral("valorLinha"), FormataValor(QStringLiteral("#0.00"), 10, valor).trimmed());
        // The sums take the unformatted figures, so a total can differ from the printed lines
        // added up: three lines of 0.004 print 0.00 each, yet their total of 0.012 prints 0.01.
        m_quant += saida;
        m_valor += valor;
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setTexto(QStringLiteral("SomaQuant"), FormataValor(QStringLiteral("#0.0"), 10, m_quant).trimmed());
        QuickRep1.setTexto(QStringLiteral("SomaValor"), FormataValor(QStringLiteral("#0.00"), 10, m_valor).trimmed());
        return true;
    });
    // Without this reset a second rendering would add the same lines again, and a total of 100.00
    // would print as 200.00.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { m_quant = m_valor = 0; });
    QString nome;
    // Only a failed read stops here. A code that no customer has goes on with a blank name, and
    // its ledger rows are still listed.
    if (!NomeDoCliente(con, cliente, &nome, &m_erro))
        return;
    QuickRep1.setTexto(QStringLiteral("NomeCliente"), nome);
    if (AbreProdutosCliente(Query1, cliente, inicio, fim, &m_erro))
        empresaNoCabecalho(QuickRep1);
}
