/*
 * Keeps employees' debits and credits in VALES and turns them into fixed-width text or report
 * rows, with no screen of its own. The functions that take a connection return false with the
 * reason in erro when the database or a check refuses. A row written by GravaVale is what
 * SaldoDevedorVales and MontaFicha read back later. MontaFicha fills a FichaFuncionario, which
 * then goes either to TextoFicha for the narrow text or to PreencheFicha for the A4 report. In
 * both balances read from the table a debit raises the debt and a credit lowers it.
 */
#include "finance/funcionarios/Funcionarios.h"

#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/regional/CampoDigitado.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/words/Extenso.h"

bool LeFuncionarios(db::Connection &c, QVector<Funcionario> *lista, QString *erro)
{
    db::Query q(&c);
    // Rows without a code are left out, since the code is what ties an employee to VALES. CODIGO
    // and ID after the name keep employees of equal name in a steady order.
    if (!q.Abre(QStringLiteral("select CODIGO, NOME from VENDEDOR where CODIGO is not null order by ")
                    + NomeEmOrdem(QStringLiteral("NOME")) + QStringLiteral(", CODIGO, ID"),
                {}, erro))
        return false;
    // Cleared only once the query has opened, so a failed read leaves the caller's list as it was.
    lista->clear();
    for (q.First(); !q.Eof(); q.Next())
        lista->append({q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), q.FieldByName(QStringLiteral("NOME")).AsString()});
    return true;
}

bool SaldoDevedorVales(db::Connection &c, int codigo, double *saldo, QString *erro)
{
    db::Query q(&c);
    // Each column is coalesced before the subtraction: GravaVale leaves one of the two null, and
    // null in a subtraction makes the whole row null, which sum would skip. Debits of 50,00 and
    // 20,00 with a credit of 30,00 give 40,00 owed.
    if (!q.Abre(QStringLiteral("select sum(coalesce(DEBITO, 0) - coalesce(CREDITO, 0)) as SALDO from VALES "
                               "where CODIGO = ?"),
                {codigo}, erro))
        return false;
    *saldo = ArredondaCentavos(q.FieldByName(QStringLiteral("SALDO")).AsFloat());
    return true;
}

QString TextoSaldo(double saldo)
{
    return FormataValor(QStringLiteral("0.00"), 12, saldo);
}

bool GravaVale(db::Connection &c, int codigo, const QDate &data, const QString &historico, double valor, bool debito,
               QString *erro)
{
    // A movement moves money (0,01 at least, within a price's range); the
    // history whole in its column; a date the database keeps.
    if (!quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoValorVale, valor, erro))
        return false;
    if (valor < quantia::kMenor) {
        if (erro)
            *erro = quantia::MsgMenor(kCampoValorVale);
        return false;
    }
    // Put in capitals before the check and the insert, so the text measured is the text stored;
    // capitals can be longer than what was typed ("ß" becomes "SS").
    const QString texto = historico.toUpper();
    if (!quantia::ConfereData(QStringLiteral("Data"), data, erro)
        || !db::TextoCabe(c, kCampoHistoricoVale, texto, QStringLiteral("VALES"), QStringLiteral("HISTORICO"), erro))
        return false;
    // A null that still carries the type Double, bound to whichever of DEBITO and CREDITO the
    // movement does not use.
    const QVariant nulo{QMetaType(QMetaType::Double)};
    const double v = ArredondaCentavos(valor);
    if (c.Execute(QStringLiteral("insert into VALES (CODIGO, DATA, HISTORICO, DEBITO, CREDITO) values (?, ?, ?, ?, ?)"),
                  {codigo, data, texto, debito ? QVariant(v) : nulo, debito ? nulo : QVariant(v)}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

QStringList QuebraPalavras(const QString &texto, int largura)
{
    // Fills each line with as many words as fit, counting the blank between them. With largura 10,
    // "Recebi de fulano" gives "Recebi de" (9) and "fulano", because 9 + 1 + 6 passes 10. Runs of
    // blanks collapse, and an empty text gives no lines. largura must be at least 1, or the
    // cutting loop below would never shorten the word.
    QStringList linhas;
    QString atual;
    for (QString palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        while (palavra.size() > largura) {
            // The line under way goes out before the pieces of the long word, to keep the reading
            // order. What remains after the cuts is treated as an ordinary word, so the next one
            // may join it: with 5, "abcdefgh i" gives "abcde" and "fgh i".
            if (!atual.isEmpty()) {
                linhas << atual;
                atual.clear();
            }
            linhas << palavra.left(largura);
            palavra = palavra.mid(largura);
        }
        if (atual.isEmpty())
            atual = palavra;
        else if (atual.size() + 1 + palavra.size() <= largura)
            atual += QLatin1Char(' ') + palavra;
        else {
            linhas << atual;
            atual = palavra;
        }
    }
    if (!atual.isEmpty())
        linhas << atual;
    return linhas;
}

QStringList TextoRecibo(const ReciboVale &r)
{
    const QString igual(kLarguraVale, QLatin1Char('='));
    const QString traco(kLarguraVale, QLatin1Char('-'));
    QStringList l;
    l << QStringLiteral("CONTROLE DE VALES") << igual << QStringLiteral("Emp: ") + r.empresa
      << QStringLiteral("Funcionario: ") + r.funcionario
      << QStringLiteral("Emissão:") + regional::dateToStr(r.emissao.date()) + QLatin1Char(' ') +
             regional::timeToStr(r.emissao.time())
      << traco << QStringLiteral(" ") << QStringLiteral("              R E C I B O") << QStringLiteral(" ")
      << QStringLiteral("                  R$- ") + FormataValor(QStringLiteral("0.00"), 0, r.valor).trimmed()
      << QStringLiteral(" ") << QStringLiteral("Recebi(emos) de ") << r.empresa << QStringLiteral("a importancia de ");
    // Wrapped, not added as one line, because the trim at the end would drop whatever passes the
    // paper's width and the written amount must appear whole.
    l << QuebraPalavras(QLatin1Char('(') + words::ValorPorExtenso(r.valor) + QLatin1Char(')'), kLarguraVale);
    l << QStringLiteral("Referente a: ") << r.historico << QStringLiteral(" ")
      << QStringLiteral("Data ") + regional::dateToStr(r.data) << QStringLiteral(" ") << QStringLiteral(" ") << traco
      << r.funcionario;
    for (int i = 0; i < 5; ++i)
        l << QStringLiteral(" ");
    l << QStringLiteral(".");
    // Long shop or employee names stay inside the paper's width.
    for (QString &s : l)
        s = s.left(kLarguraVale);
    return l;
}

bool MontaFicha(db::Connection &c, int codigo, const QDate &inicio, FichaFuncionario *ficha, QString *erro)
{
    // Reads all of the employee's rows, not just those from the start day, because the earlier
    // ones make up the previous balance. One pass splits them between that balance and the listed
    // lines.
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select ID, DATA, HISTORICO, DEBITO, CREDITO from VALES where CODIGO = ? "
                               "order by DATA, ID"),
                {codigo}, erro))
        return false;
    *ficha = FichaFuncionario();
    // Summed in whole cents, so that many additions do not pile up binary fractions.
    qint64 anterior = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QDate data = q.FieldByName(QStringLiteral("DATA")).AsDate();
        const double debito = ArredondaCentavos(q.FieldByName(QStringLiteral("DEBITO")).AsFloat());
        const double credito = ArredondaCentavos(q.FieldByName(QStringLiteral("CREDITO")).AsFloat());
        // A row without a valid date cannot be placed in the period, so it weighs in the previous
        // balance instead of vanishing from the statement.
        if (!data.isValid() || data < inicio) {
            // A debit of 10,10 and a credit of 3,00 add 1010 - 300 = 710 cents, that is 7,10 more
            // debt.
            anterior += qRound64(debito * 100) - qRound64(credito * 100);
            continue;
        }
        ficha->linhas.append({data, q.FieldByName(QStringLiteral("HISTORICO")).AsString().left(20), debito, credito});
    }
    ficha->saldoAnterior = double(anterior) / 100.0;
    return true;
}

QStringList TextoFicha(const QString &empresa, const QString &funcionario, const QDate &inicio, const QDate &hoje,
                       const FichaFuncionario &ficha)
{
    const QString igual(kLarguraVale, QLatin1Char('='));
    const QString traco(kLarguraVale, QLatin1Char('-'));
    QStringList l;
    l << QStringLiteral("FICHA DE CONTA CORRENTE (VALES)") << igual << QStringLiteral("Emp: ") + empresa
      << QStringLiteral("Funcionario: ") + funcionario
      << QStringLiteral("Periodo: ") + regional::dateToStr(inicio) + QStringLiteral(" a ") + regional::dateToStr(hoje)
      << traco
      << AjustaTexto(QStringLiteral("            Saldo anterior"), 28) + QStringLiteral("  ") +
             FormataValor(QStringLiteral("0.00"), 8, ficha.saldoAnterior);
    // Adds up the listed rows alone; the previous balance is printed above and not carried in. The
    // sign is the reverse of saldoAnterior: credits count up here. A debit of 30,00 and a credit
    // of 10,00 give -20,00, under "Saldo devedor Total"; zero takes that label too.
    qint64 total = 0;
    for (const LinhaFicha &f : ficha.linhas) {
        // GravaVale fills just one of the two amounts, so a row without a debit is shown as a
        // credit. The pieces add up to the paper's width: 26 + 1 + 1 + 10 = 38.
        const bool debito = f.debito > 0;
        l << AjustaTexto(regional::dateToStr(f.data) + QLatin1Char(' ') + f.hist, 26) + QLatin1Char(' ') +
                 (debito ? QLatin1Char('D') : QLatin1Char('C')) +
                 FormataValor(QStringLiteral("0.00"), 10, debito ? f.debito : f.credito);
        total += qRound64(f.credito * 100) - qRound64(f.debito * 100);
    }
    const double t = double(total) / 100.0;
    l << traco
      << AjustaTexto(t > 0 ? QStringLiteral("        Saldo credor Total") : QStringLiteral("       Saldo devedor Total"), 28) +
             FormataValor(QStringLiteral("0.00"), 10, t);
    for (int i = 0; i < 6; ++i)
        l << QStringLiteral(" ");
    l << QStringLiteral(".");
    for (QString &s : l)
        s = s.left(kLarguraVale);
    return l;
}

void PreencheFicha(const FichaFuncionario &ficha, db::MemTable &t)
{
    // Closed and stripped of its fields first, so the same table can be filled again for another
    // statement. The field names are the ones TFormValeFicQui reads while printing.
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("Data"), QMetaType::QDate);
    t.addField(QStringLiteral("hist"), QMetaType::QString);
    t.addField(QStringLiteral("debito"), QMetaType::Double);
    t.addField(QStringLiteral("credito"), QMetaType::Double);
    t.Open();
    for (const LinhaFicha &f : ficha.linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Data")).setAsDate(f.data);
        t.FieldByName(QStringLiteral("hist")).setAsString(f.hist);
        t.FieldByName(QStringLiteral("debito")).setAsFloat(f.debito);
        t.FieldByName(QStringLiteral("credito")).setAsFloat(f.credito);
        t.Post();
    }
    // Appending leaves the cursor on the last row; the reader is given the table at its first.
    t.First();
}
