/*
 * Builds a customer account on the demo shop that a test can fill one row at a time. abreConta
 * opens the shop, pins the clock, adds the customer and writes cupom.ini; fechaConta releases the
 * clock and closes, so the two bracket a test. In between, titulo and venda insert title, sale and
 * ledger rows through sql, and capturaPreview has to be queued before the action that opens the
 * preview. A failed QVERIFY in a helper returns from that helper only; its caller goes on.
 */
#pragma once
// The demo shop with a customer's account written row by row: titles,
// account entries and the sales they came from, as the sale commits and the
// account screen write them. Shared by the account screen's and the
// listings' tests.
#include "core/impressao/UnitVisao.h"
#include "platform/regional/Regional.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "ui_UnitVisao.h"

#include <QTest>

class LojaConta : public LojaFinanceiro {
public:
    // abreConta's insert and venda's CODCLIENTE carry a literal 50, so changing this value means
    // changing both of those.
    static constexpr int kCliente = 50;

    void abreConta()
    {
        abre(lojateste::Dados::Demo);
        regional::Clock::setFixed(QDateTime(QDate(2026, 3, 20), QTime(10, 30, 0)));
        QVERIFY(sql("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, FONE) values "
                    "(950, 50, 'JOANA PEREIRA DA SILVA', 'RUA DO CARMO, 12', 'CENTRO', 'CAMPINAS', 'SP', "
                    "'(19) 3232-1000')"));
        cupom("Visualizar");
    }
    void fechaConta()
    {
        regional::Clock::reset();
        fecha();
    }

    // Cupom.INI: the destination (line 9) and the paper feed (line 15; an
    // empty text leaves the line out).
    void cupom(const QString &destino, const QString &avanco = QString())
    {
        // The default null text gives 15 lines, index 0 to 14; any non-null text gives 16, so that
        // l[15] exists. Lines left unset are written blank and keep the others in place.
        QStringList l(avanco.isNull() ? 15 : 16);
        l[8] = "1";
        l[9] = destino;
        l[10] = "9";
        if (!avanco.isNull())
            l[15] = avanco;
        root->write("c/kestrum/tamsa/cupom.ini", l.join("\r\n").toLatin1() + "\r\n");
    }
    void caixa(int n) { QVERIFY(lojateste::Executa(logon->ConLocal, QString("update CONTCAIXA set CAIXA = %1").arg(n))); }

    // A RECARQ row; dates as 'yyyy-mm-dd' or null.
    struct Linha {
        int id;
        QString duplicata;
        int codigo;
        QString nome;
        QString emissao, vencimento, baixa;
        double valor;
        // Zero means "no value" here: numero() writes it as null.
        int nfiscal = 0, caixa = 0, terminal = 0, fpagto = 0;
    };
    static QString data(const QString &d) { return d.isEmpty() ? QString("null") : "'" + d + "'"; }
    static QString numero(int n) { return n ? QString::number(n) : QString("null"); }
    void titulo(const Linha &l)
    {
        // Each arg() fills the lowest markers still left, so the calls must follow the column
        // order. data() brings its own quotes, which is why %5 to %7 have none.
        QVERIFY(sql(QString("insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, "
                            "NFISCAL, CAIXA, TERMINAL, FPAGTO) values (%1, '%2', %3, '%4', %5, %6, %7, %8, %9, %10, "
                            "%11, %12)")
                        .arg(l.id)
                        .arg(l.duplicata)
                        .arg(l.codigo)
                        .arg(l.nome, data(l.emissao), data(l.vencimento), data(l.baixa))
                        .arg(l.valor, 0, 'f', 2)
                        .arg(numero(l.nfiscal), numero(l.caixa), numero(l.terminal), numero(l.fpagto))));
    }
    // A sale's header and ledger rows: (product code, quantity, price).
    struct Item {
        QString codigo;
        double quantidade, preco;
    };
    void venda(int id, int nota, int caixa, int terminal, const QList<Item> &itens, double acrescimo = 0,
               double descontos = 0)
    {
        // Quantity times price only: 2 x 10.00 + 1 x 5.50 stores 25.50, whatever the surcharge and
        // discount, which go to their own columns.
        double total = 0;
        for (const Item &i : itens)
            total += i.quantidade * i.preco;
        QVERIFY(sql(QString("insert into FATURA (ID, NOTA, DATA, CLIENTE, CODCLIENTE, VALOR, TERMINAL, CAIXA, "
                            "ACRESCIMO, DESCONTOS) values (%1, %2, '2026-03-01', 'JOANA', 50, %3, %4, %5, %6, %7)")
                        .arg(id)
                        .arg(nota)
                        .arg(total, 0, 'f', 2)
                        .arg(terminal)
                        .arg(caixa)
                        .arg(acrescimo, 0, 'f', 2)
                        .arg(descontos, 0, 'f', 2)));
        // Ledger IDs are the sale's id times 100 plus the item's position: sale 3 gets 300, 301
        // and so on, leaving room for 100 items before sale 4's begin.
        int n = 0;
        for (const Item &i : itens)
            QVERIFY(sql(QString("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VALOR, CAIXA, "
                                "TERMINAL) values (%1, '%2', '2026-03-01', 'VENDA', %3, %4, %5, %6, %7)")
                            .arg(id * 100 + n++)
                            .arg(i.codigo)
                            .arg(i.quantidade, 0, 'f', 3)
                            .arg(nota)
                            .arg(i.preco, 0, 'f', 2)
                            .arg(caixa)
                            .arg(terminal)));
    }
    QString nomeProduto(const QString &codigo)
    {
        return valor(QString("select first 1 NOME from PRODUTOS where CODIGO = '%1'").arg(codigo)).toString();
    }
    QStringList produtos()
    {
        QStringList l;
        for (const QVariantMap &m : linhas("select first 4 CODIGO from PRODUTOS order by ID"))
            l << m.value("CODIGO").toString();
        return l;
    }
    int contaRecarq() { return valor("select count(*) from RECARQ").toInt(); }

    // The next preview's text, the preview closed.
    static void capturaPreview(QString *texto)
    {
        // Runs only when the dialog opens, so the caller's string must still exist then. Another
        // dialog class fails with its name.
        ui::queueHandler([texto](QDialog *d) {
            auto *v = qobject_cast<TFormVisao *>(d);
            QVERIFY2(v, d->metaObject()->className());
            *texto = v->ui->imptarvo->toPlainText();
            v->reject();
        });
    }
};
