// The stock movement screen on a real database: each way a movement can go
// (entry, exit, grid cells, refusals) checked against the ledger rows and the
// product row it leaves; the product looked up again on "Confirma"; the sale
// margin; a refused write keeping nothing; two terminals entering one product.
#include "core/nucleo/Login.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/db/Connection.h"
#include "products/estoque/MovimentoEstoque.h"
#include "products/estoque/UnitMovEst.h"
#include "products/grade/GradeEntrada.h"
#include "products/grade/GradeProduto.h"
#include "products/grade/UnitGradeMov.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/support/ApoioTelas.h"
#include "ui_UnitMovEst.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <atomic>
#include <thread>

namespace {

QString ultimaMensagem()
{
    return ui::shownLog().isEmpty() ? QString() : ui::shownLog().last().text;
}

QString numero(const QVariant &v)
{
    return v.isNull() ? QString("-") : QString::number(v.toDouble());
}

} // namespace

class TestMovEst : public QObject {
    Q_OBJECT
    LojaProdutos loja;
    int m_ultimoId = 0;

    bool produto(const QString &codigo, const QString &nome, double custo, double valor, double medio,
                 const QString &grade = "N")
    {
        const bool g = grade == "S";
        return loja.sql(QString("insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR, MEDIO, VALIDADE, FORNECEDOR, GRADE, "
                                "GRADECOL, GRADEROW, ESTOQUE, ESTGERAL) values ('%1', '%2', %3, %4, %5, '2025-06-30', 7, "
                                "'%6', %7, %8, 99, 99)")
                            .arg(codigo, nome)
                            .arg(custo)
                            .arg(valor)
                            .arg(medio)
                            .arg(grade, g ? "'4@P@M@G@'" : "null", g ? "'3@AZUL@PRETO@'" : "null"));
    }
    bool lancamento(const QString &codigo, double entrada, double saida)
    {
        return loja.sql(QString("insert into ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) "
                                "values ('%1', '2024-01-02', 'ESTOQUE INICIAL', %2, %3)")
                            .arg(codigo)
                            .arg(entrada)
                            .arg(saida));
    }
    // The shop of every case: stock 10 at average 5, stock -5, a grid
    // product, a code that is no number, and 000123.
    void loja5()
    {
        QVERIFY(produto("000010", "CANETA AZUL", 5, 8, 5));
        QVERIFY(lancamento("000010", 10, 0));
        QVERIFY(produto("000020", "LAPIS", 3, 4, 3));
        QVERIFY(lancamento("000020", 0, 5));
        QVERIFY(produto("000030", "CAMISA", 20, 40, 20, "S"));
        QVERIFY(produto("ABC", "BORRACHA", 1, 2, 1));
        QVERIFY(produto("000123", "CADERNO", 10, 15, 10));
        QVERIFY(produto("000040", "REGUA", 2, 3, 2));
        QVERIFY(lancamento("000040", 30, 0));
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME) values (1, 7, 'PAPELARIA CENTRAL')"));
        m_ultimoId = loja.valor("select max(ID) from ESTFIC").toInt();
    }
    // The rows written since the shop was made, one per line:
    // code date gcol,grow,entry,exit,invoice,value,cost,history.
    QString linhasNovas()
    {
        QStringList t;
        for (const QVariantMap &l : loja.linhas(QString("select * from ESTFIC where ID > %1 order by ID").arg(m_ultimoId)))
            t << QString("%1 %2 %3,%4,%5,%6,%7,%8,%9,%10")
                     .arg(l["CODIGO"].toString(), l["DATA"].toDate().toString("dd/MM/yy"), numero(l["GCOL"]),
                          numero(l["GROW"]), numero(l["ENTRADA"]), numero(l["SAIDA"]), numero(l["NFISCAL"]),
                          numero(l["VALOR"]), numero(l["CUSTO"]), l["HISTORICO"].toString());
        return t.join(" | ");
    }
    // MEDIO|CUSTO|VALOR|VALIDADE and the working stock columns, untouched.
    QString produtoGravado(const QString &codigo)
    {
        const QVariantMap p = loja.linhas("select * from PRODUTOS where CODIGO = '" + codigo + "'").value(0);
        return QString("%1|%2|%3|%4|%5|%6")
            .arg(numero(p["MEDIO"]), numero(p["CUSTO"]), numero(p["VALOR"]), p["VALIDADE"].toDate().toString("yyyy-MM-dd"),
                 numero(p["ESTOQUE"]), numero(p["ESTGERAL"]));
    }

    using Passo = std::function<void(TFormMovEst *)>;
    void naTela(const Passo &passos)
    {
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormMovEst *>(d);
            QVERIFY(f);
            visto = true;
            passos(f);
            f->ui->SpeedButton3->click(); // Retornar
        });
        QVERIFY(AbreTela("TFormMovEst"));
        QVERIFY(visto);
    }
    // Answers the grid window: "col,row=quantity" separated by ";".
    static void celulas(const QString &texto)
    {
        ui::queueHandler([texto](QDialog *d) {
            auto *g = qobject_cast<TFormGradeMov *>(d);
            QVERIFY(g);
            for (const QString &c : texto.split(';', Qt::SkipEmptyParts)) {
                const QStringList p = c.split('=');
                const QStringList pos = p[0].split(',');
                g->Grade()->Celulas().setTexto(pos[0].toInt(), pos[1].toInt(), p[1]);
            }
            g->accept();
        });
    }
    // Fills the screen as the operator goes down it: the code and the
    // fields before the quantity left with Enter, the grid window when the
    // product has one, cost and price while they show, the validity while
    // it is open; then "Confirma".
    static void movimenta(TFormMovEst *f, const QStringList &c)
    {
        const QString codigo = c[0], data = c[1], historico = c[2], nf = c[3], direcao = c[4], quantidade = c[5],
                      custo = c[6], venda = c[7], validade = c[8];
        digitaEnter(f->ui->Edit1, codigo);
        if (ultimaMensagem() == kMsgMovProdutoNaoLocalizado) {
            // The cursor is kept in the code: the rest is filled in place.
            f->ui->MaskEdit1->setText(data);
            f->ui->Edit2->setText(historico);
            f->ui->Edit7->setText(nf);
            f->ui->MaskEdit2->setText(direcao);
            f->ui->Edit3->setText(quantidade);
            f->ui->Edit4->setText(custo);
            f->ui->Edit5->setText(venda);
            f->ui->SpeedButton6->click();
            return;
        }
        digitaEnter(f->ui->MaskEdit1, data);
        digitaEnter(f->ui->Edit2, historico);
        digitaEnter(f->ui->Edit7, nf);
        digitaEnter(f->ui->MaskEdit2, direcao);
        if (quantidade.startsWith("grade:")) {
            QVERIFY(f->ui->Button1->isVisible());
            QVERIFY(!f->ui->Edit3->isVisible());
            if (quantidade != "grade:") {
                celulas(quantidade.mid(6));
                f->ui->Button1->click();
            }
        } else {
            QVERIFY(f->ui->Edit3->isVisible());
            digitaEnter(f->ui->Edit3, quantidade);
        }
        if (f->ui->Edit4->isVisible()) {
            digitaEnter(f->ui->Edit4, custo);
            digitaEnter(f->ui->Edit5, venda);
        }
        if (f->ui->MaskEdit3->isEnabled())
            digita(f->ui->MaskEdit3, validade);
        f->ui->SpeedButton6->click();
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre();
        loja5();
    }
    void cleanup() { loja.fecha(); }

    // Every way a movement goes, against the rows it writes and the product
    // row it leaves (MEDIO|CUSTO|VALOR|VALIDADE|ESTOQUE|ESTGERAL; the working
    // stock columns never change). A refusal writes nothing and keeps what
    // was typed.
    void movimentos_data()
    {
        QTest::addColumn<QStringList>("campos"); // code, date, history, invoice, direction, quantity, cost, price, validity
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("produto");
        const QString intacto10 = "5|5|8|2025-06-30|99|99";
        QTest::newRow("entry of 10 at 7,00 into stock 10 at average 5")
            << QStringList{"10", "15/07/24", "compra avulsa", "55", "1", "10", "7", "9,5", "31/12/25"} << ""
            << "000010 15/07/24 -,-,10,0,55,9.5,7,COMPRA AVULSA" << "000010" << "6|7|9.5|2025-12-31|99|99";
        QTest::newRow("entry without validity keeps it")
            << QStringList{"10", "15/07/24", "x", "1", "1", "10", "7", "9,5", ""} << ""
            << "000010 15/07/24 -,-,10,0,1,9.5,7,X" << "000010" << "6|7|9.5|2025-06-30|99|99";
        QTest::newRow("entry with a validity that does not exist: refused")
            << QStringList{"10", "15/07/24", "x", "1", "1", "10", "7", "9,5", "31/02/25"}
            << "Validade: '31/02/25' não é uma data válida" << "" << "000010" << intacto10;
        QTest::newRow("entry that brings stock -5 to 0: the average is its cost")
            << QStringList{"20", "15/07/24", "x", "1", "1", "5", "4", "6", "31/12/25"} << ""
            << "000020 15/07/24 -,-,5,0,1,6,4,X" << "000020" << "4|4|6|2025-12-31|99|99";
        QTest::newRow("exit of 2: the product stays")
            << QStringList{"10", "16/07/24", "quebra", "0", "0", "2", "", "", ""} << ""
            << "000010 16/07/24 -,-,0,2,0,8,5,QUEBRA" << "000010" << intacto10;
        QTest::newRow("exit larger than the stock is written")
            << QStringList{"10", "16/07/24", "x", "0", "0", "50", "", "", ""} << ""
            << "000010 16/07/24 -,-,0,50,0,8,5,X" << "000010" << intacto10;
        QTest::newRow("direction 5: refused, only 0 and 1 are directions")
            << QStringList{"10", "16/07/24", "x", "0", "5", "3", "6", "9", ""}
            << "Cod Movimento: '5' não é uma das opções (0 ou 1)" << "" << "000010" << intacto10;
        QTest::newRow("grid entry of three cells, one of them 0")
            << QStringList{"30", "17/07/24", "grade", "8", "1", "grade:1,1=2;3,2=1,5;2,1=0", "22", "44", "31/12/25"}
            << ""
            << "000030 17/07/24 1,1,2,0,8,44,22,GRADE | 000030 17/07/24 2,1,0,0,8,44,22,GRADE | "
               "000030 17/07/24 3,2,1.5,0,8,44,22,GRADE"
            << "000030" << "20|22|44|2025-06-30|99|99";
        QTest::newRow("grid entry with no cell: refused, the product stays")
            << QStringList{"30", "17/07/24", "grade", "8", "1", "grade:", "22", "44", ""}
            << "Quantidade: informe um valor acima de 0" << "" << "000030" << "20|20|40|2025-06-30|99|99";
        QTest::newRow("grid entry with a cell of -3: refused")
            << QStringList{"30", "17/07/24", "grade", "8", "1", "grade:1,1=2;2,1=-3", "22", "44", ""}
            << "Quantidade: '-3' não pode ser negativo" << "" << "000030" << "20|20|40|2025-06-30|99|99";
        QTest::newRow("grid exit")
            << QStringList{"30", "17/07/24", "grade", "8", "0", "grade:2,2=1", "", "", ""} << ""
            << "000030 17/07/24 2,2,0,1,8,40,20,GRADE" << "000030" << "20|20|40|2025-06-30|99|99";
        QTest::newRow("history kept whole")
            << QStringList{"10", "16/07/24", "abcdefghij abcdefghij abcdefghij abcdefghij abcde", "0", "0", "1", "",
                           "", ""}
            << "" << "000010 16/07/24 -,-,0,1,0,8,5,ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDE" << "000010"
            << intacto10;
        QTest::newRow("invoice 12A: refused, never stored as 0")
            << QStringList{"10", "16/07/24", "x", "12A", "0", "1", "", "", ""}
            << "Nota Fiscal: '12A' não é um código válido" << "" << "000010" << intacto10;
        QTest::newRow("code 123 is 000123")
            << QStringList{"123", "16/07/24", "x", "1", "0", "1", "", "", ""} << ""
            << "000123 16/07/24 -,-,0,1,1,15,10,X" << "000123" << "10|10|15|2025-06-30|99|99";
        QTest::newRow("code abc stays ABC")
            << QStringList{"abc", "16/07/24", "x", "1", "0", "1", "", "", ""} << ""
            << "ABC 16/07/24 -,-,0,1,1,2,1,X" << "ABC" << "1|1|2|2025-06-30|99|99";
        // Refused: nothing written.
        QTest::newRow("a date that does not exist")
            << QStringList{"10", "31/02/24", "x", "1", "1", "10", "7", "9", ""} << "Data: '31/02/24' não é uma data válida"
            << "" << "000010" << intacto10;
        QTest::newRow("letters in the quantity")
            << QStringList{"10", "15/07/24", "x", "1", "1", "1O", "7", "9", ""}
            << "Quantidade: '1O' não é um valor de ponto flutuante válido" << "" << "000010" << intacto10;
        QTest::newRow("a negative quantity")
            << QStringList{"10", "15/07/24", "x", "1", "1", "-90", "20", "9", ""}
            << "Quantidade: '-90' não pode ser negativo" << "" << "000010" << intacto10;
        QTest::newRow("letters in the cost")
            << QStringList{"10", "15/07/24", "x", "1", "1", "10", "7,O0", "9", "31/12/25"}
            << "Custo: '7,O0' não é um valor de ponto flutuante válido" << "" << "000010" << intacto10;
        QTest::newRow("an entry's cost left blank")
            << QStringList{"10", "15/07/24", "x", "1", "1", "10", "", "9", ""} << "Custo: campo obrigatório" << ""
            << "000010" << intacto10;
        QTest::newRow("letters in the price")
            << QStringList{"10", "15/07/24", "x", "1", "1", "10", "7", "R$9", "31/12/25"}
            << "Venda: 'R$9' não é um valor de ponto flutuante válido" << "" << "000010" << intacto10;
        // Figures beyond a shop's sense, said by the field's name.
        QTest::newRow("quantity 9999999999999999")
            << QStringList{"10", "15/07/24", "x", "1", "1", "9999999999999999", "7", "9", ""}
            << "Quantidade: '9999999999999999' passa do maior valor aceito (999.999)" << "" << "000010" << intacto10;
        QTest::newRow("cost 99.999.999.999.999")
            << QStringList{"10", "15/07/24", "x", "1", "1", "10", "99999999999999", "9", ""}
            << "Custo: '99999999999999' passa do maior valor aceito (9.999.999,99)" << "" << "000010" << intacto10;
        QTest::newRow("negative cost")
            << QStringList{"10", "15/07/24", "x", "1", "1", "10", "-7", "9", ""}
            << "Custo: '-7' não pode ser negativo" << "" << "000010" << intacto10;
        QTest::newRow("price 10.000.000")
            << QStringList{"10", "15/07/24", "x", "1", "1", "10", "7", "10.000.000", ""}
            << "Venda: '10.000.000' passa do maior valor aceito (9.999.999,99)" << "" << "000010" << intacto10;
        QTest::newRow("an unknown code")
            << QStringList{"999999", "15/07/24", "x", "1", "1", "10", "7", "9", ""}
            << "        Produto Nao Localizado          " << "" << "000010" << intacto10;
    }
    void movimentos()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, linhas);
        QFETCH(QString, codigo);
        QFETCH(QString, produto);
        const double antes = loja.valor("select sum(ENTRADA) - sum(SAIDA) from ESTFIC").toDouble();
        // Written: the screen says so.
        const QString dita = mensagem.isEmpty() ? kMsgMovGravado : mensagem;
        naTela([&](TFormMovEst *f) {
            movimenta(f, campos);
            QCOMPARE(ultimaMensagem(), dita);
            if (mensagem.isEmpty()) {
                // Ready for the next product.
                QCOMPARE(f->ui->Edit1->text(), QString());
                QCOMPARE(f->ui->MaskEdit1->text(), QString("//"));
                QTRY_COMPARE(foco(), f->ui->Edit1);
            } else {
                // What was typed stays: the quantity (a grid product's is in
                // its cells) and, on an entry, the cost.
                QCOMPARE(f->ui->MaskEdit1->text(), campos[1]);
                if (!campos[5].startsWith("grade:"))
                    QCOMPARE(f->ui->Edit3->text(), campos[5]);
                if (f->ui->Edit4->isVisible())
                    QCOMPARE(f->ui->Edit4->text(), campos[6]);
            }
        });
        // Closing the screen adds nothing.
        QCOMPARE(ultimaMensagem(), dita);
        QCOMPARE(linhasNovas(), linhas);
        QCOMPARE(produtoGravado(codigo), produto);
        if (linhas.isEmpty())
            QCOMPARE(loja.valor("select sum(ENTRADA) - sum(SAIDA) from ESTFIC").toDouble(), antes);
    }

    // A movement written is said, and the screen is left as it opened for
    // the next one: product and name, date, history, invoice, direction,
    // quantity, cost, price, supplier and validity emptied, the stock back to
    // 0, the fields an exit hid shown again. The shop's margin stays. Typed
    // with the keys, an exit after an entry, a grid product after both.
    void prontoParaOProximo()
    {
        naTela([&](TFormMovEst *f) {
            const auto tela = [f] {
                QStringList t;
                for (QLineEdit *e : {f->ui->Edit1, f->ui->MaskEdit1, f->ui->Edit2, f->ui->Edit7, f->ui->MaskEdit2,
                                     f->ui->Edit3, f->ui->Edit4, f->ui->Edit5, f->ui->Edit8, f->ui->Edit6,
                                     f->ui->MaskEdit3})
                    t << e->objectName() + "=" + e->text() + (e->isVisible() ? "" : " (oculto)");
                for (QLabel *l : {f->ui->Label2, f->ui->Label11, f->ui->Label13})
                    t << l->objectName() + "=" + l->text();
                t << QString("DBText1=%1").arg(f->ui->DBText1->isVisible() ? f->ui->DBText1->text() : "(oculto)");
                t << QString("Grade=%1").arg(f->ui->Button1->isVisible() ? "sim" : "nao");
                return t;
            };
            const QStringList aberta = tela();
            for (const QStringList &m : {QStringList{"10", "15/07/24", "compra 7", "77", "1", "3", "6", "9", "31/12/25"},
                                         QStringList{"40", "16/07/24", "quebra", "12", "0", "2", "", "", ""},
                                         QStringList{"30", "17/07/24", "grade", "8", "1", "grade:1,1=2", "22", "44", ""}}) {
                ui::clearShownLog();
                movimenta(f, m);
                QCOMPARE(textosMostrados(), kMsgMovGravado);
                QTRY_COMPARE(foco(), f->ui->Edit1);
                QCOMPARE(tela(), aberta);
            }
            // The next product is read afresh.
            digitaEnter(f->ui->Edit1, "10");
            QCOMPARE(f->ui->Label2->text(), QString("CANETA AZUL"));
            QCOMPARE(f->ui->Label13->text(), QString("13"));
        });
        QCOMPARE(linhasNovas(), QString("000010 15/07/24 -,-,3,0,77,9,6,COMPRA 7 | 000040 16/07/24 -,-,0,2,12,3,2,QUEBRA | "
                                        "000030 17/07/24 1,1,2,0,8,44,22,GRADE"));
    }

    // Leaving the product field: the product's name, cost, price, supplier
    // and ledger stock; an unknown code says so and takes the cursor back;
    // an empty one runs the confirmation, which the emptied date refuses.
    void saidaDoProduto()
    {
        naTela([&](TFormMovEst *f) {
            QCOMPARE(foco(), f->ui->Edit1);
            // No product yet: the stock is a figure with the decimal comma.
            QCOMPARE(f->ui->Label13->text(), QString("0"));
            digitaEnter(f->ui->Edit1, "10");
            QCOMPARE(f->ui->Edit1->text(), QString("000010"));
            QCOMPARE(f->ui->Label2->text(), QString("CANETA AZUL"));
            QCOMPARE(f->ui->Edit4->text(), QString("5,00"));
            QCOMPARE(f->ui->Edit5->text(), QString("8,00"));
            QCOMPARE(f->ui->Edit6->text(), QString("7"));
            QCOMPARE(f->ui->DBText1->text(), QString("PAPELARIA CENTRAL"));
            QCOMPARE(f->ui->Label13->text(), QString("10"));
            // The caption as designed, whole in its label.
            QCOMPARE(f->ui->Label11->text(), QString("(0) Saida / (1) Entrada"));
            QVERIFY(f->ui->Label11->fontMetrics().horizontalAdvance(f->ui->Label11->text())
                    <= f->ui->Label11->contentsRect().width());
            QCOMPARE(foco(), f->ui->MaskEdit1);
            // A grid product: the "Grade" button in the quantity's place.
            digitaEnter(f->ui->Edit1, "30");
            QVERIFY(f->ui->Button1->isVisible());
            QVERIFY(!f->ui->Edit3->isVisible());
            digitaEnter(f->ui->Edit1, "20");
            QCOMPARE(f->ui->Label13->text(), QString("-5"));
            QVERIFY(!f->ui->Button1->isVisible());
            // Exit: cost, price, supplier hidden, validity closed; entry opens them.
            digitaEnter(f->ui->MaskEdit1, "15/07/24");
            digitaEnter(f->ui->Edit2, "x");
            digitaEnter(f->ui->Edit7, "1");
            digitaEnter(f->ui->MaskEdit2, "0");
            QCOMPARE(f->ui->Label11->text(), QString("Saida"));
            QVERIFY(!f->ui->Edit4->isVisible() && !f->ui->Edit5->isVisible() && !f->ui->Edit6->isVisible());
            QVERIFY(!f->ui->MaskEdit3->isEnabled());
            QCOMPARE(foco(), f->ui->Edit3);
            digitaEnter(f->ui->MaskEdit2, "1");
            QCOMPARE(f->ui->Label11->text(), QString("Entrada"));
            QVERIFY(f->ui->Edit4->isVisible() && f->ui->Edit5->isVisible() && f->ui->Edit6->isVisible());
            QVERIFY(f->ui->MaskEdit3->isEnabled());
            // Any other direction keeps the cursor there.
            digitaEnter(f->ui->MaskEdit2, "7");
            QTRY_COMPARE(foco(), f->ui->MaskEdit2);
            digitaEnter(f->ui->MaskEdit2, "1");
            QVERIFY(ui::shownLog().isEmpty());
            // Unknown.
            digitaEnter(f->ui->Edit1, "555");
            QCOMPARE(textosMostrados(), QString("        Produto Nao Localizado          "));
            QTRY_COMPARE(foco(), f->ui->Edit1);
            QCOMPARE(f->ui->Label2->text(), QString());
            // Empty.
            ui::clearShownLog();
            digitaEnter(f->ui->Edit1, "");
            QCOMPARE(textosMostrados(), kMsgMovProdutoNaoLocalizado);
        });
        QCOMPARE(linhasNovas(), QString());
    }

    // The supplier field checks the code typed: one nobody has says so and
    // gives the product's supplier back; the product's own, or none, is
    // taken as it is. The movement stores no supplier.
    void fornecedor()
    {
        naTela([&](TFormMovEst *f) {
            digitaEnter(f->ui->Edit1, "10");
            digitaEnter(f->ui->MaskEdit2, "1");
            QVERIFY(f->ui->Edit6->isVisible());
            digitaEnter(f->ui->Edit6, "99");
            QCOMPARE(textosMostrados(), QString("        Fornecedor não Localizado          "));
            QCOMPARE(f->ui->Edit6->text(), QString("7"));
            QTRY_COMPARE(foco(), f->ui->Edit6);
            ui::clearShownLog();
            digitaEnter(f->ui->Edit6, "");
            digitaEnter(f->ui->Edit6, "7");
            QCOMPARE(textosMostrados(), QString());
        });
        QCOMPARE(linhasNovas(), QString());
    }

    // Enter goes down the fields in order and, in the validity date,
    // confirms; the typed point is the decimal comma.
    void enterAteConfirmar()
    {
        naTela([&](TFormMovEst *f) {
            QTest::keyClicks(f->ui->Edit1, "10");
            for (const auto &[campo, texto] : QList<QPair<QLineEdit *, QString>>{
                     {f->ui->Edit1, "10"}, {f->ui->MaskEdit1, "150724"}, {f->ui->Edit2, "nota 9"}, {f->ui->Edit7, "9"},
                     {f->ui->MaskEdit2, "1"}, {f->ui->Edit3, "2,5"}, {f->ui->Edit4, "7,2"}, {f->ui->Edit5, ""},
                     {f->ui->Edit8, ""}, {f->ui->Edit6, ""}}) {
                QCOMPARE(foco(), campo);
                if (campo != f->ui->Edit1)
                    QTest::keyClicks(campo, texto);
                QTest::keyClick(campo, Qt::Key_Return);
                QCoreApplication::processEvents();
            }
            QCOMPARE(foco(), f->ui->MaskEdit3);
            QTest::keyClicks(f->ui->MaskEdit3, "311225");
            QTest::keyClick(f->ui->MaskEdit3, Qt::Key_Return);
            QCOMPARE(textosMostrados(), kMsgMovGravado);
        });
        // (10 x 5 + 2,5 x 7,2) / 12,5 = 5,44
        QCOMPARE(linhasNovas(), QString("000010 15/07/24 -,-,2.5,0,9,8,7.2,NOTA 9"));
        QCOMPARE(produtoGravado("000010"), QString("5.44|7.2|8|2025-12-31|99|99"));
    }

    // "Confirma" looks the product up again by the code in the field, even
    // when the field was not left: the ledger row and the cost update name
    // the same product, and the average uses that product's stock (30 at 2,
    // not the 10 shown for the product left before). An unknown code is
    // refused and writes nothing.
    void confirmaRelocalizaProduto()
    {
        naTela([&](TFormMovEst *f) {
            movimenta(f, {"10", "15/07/24", "x", "1", "1", "10", "6", "9", ""});
            QCOMPARE(linhasNovas(), QString("000010 15/07/24 -,-,10,0,1,9,6,X"));
            m_ultimoId = loja.valor("select max(ID) from ESTFIC").toInt();
            digitaEnter(f->ui->Edit1, "10");
            QCOMPARE(f->ui->Label13->text(), QString("20"));
            digitaEnter(f->ui->MaskEdit1, "16/07/24");
            digitaEnter(f->ui->Edit2, "y");
            digitaEnter(f->ui->Edit7, "2");
            digitaEnter(f->ui->MaskEdit2, "1");
            digitaEnter(f->ui->Edit3, "10");
            digitaEnter(f->ui->Edit4, "6");
            digitaEnter(f->ui->Edit5, "9");
            // Another code typed; the button takes no focus, so the field is
            // not left.
            f->ui->Edit1->setFocus();
            f->ui->Edit1->setText("40");
            ui::clearShownLog();
            f->ui->SpeedButton6->click();
            QCOMPARE(textosMostrados(), kMsgMovGravado);
            ui::clearShownLog();
            QCOMPARE(linhasNovas(), QString("000040 16/07/24 -,-,10,0,2,9,6,Y"));
            m_ultimoId = loja.valor("select max(ID) from ESTFIC").toInt();
            // Unknown: refused, the fields kept.
            digitaEnter(f->ui->Edit1, "10");
            digitaEnter(f->ui->MaskEdit1, "16/07/24");
            digitaEnter(f->ui->Edit2, "z");
            digitaEnter(f->ui->Edit7, "3");
            digitaEnter(f->ui->MaskEdit2, "1");
            digitaEnter(f->ui->Edit3, "4");
            f->ui->Edit1->setFocus();
            f->ui->Edit1->setText("777");
            f->ui->SpeedButton6->click();
            QCOMPARE(textosMostrados(), QString("        Produto Nao Localizado          "));
            QCOMPARE(f->ui->Edit1->text(), QString("000777"));
            QCOMPARE(f->ui->Edit3->text(), QString("4"));
            QCOMPARE(f->ui->MaskEdit1->text(), QString("16/07/24"));
        });
        QCOMPARE(linhasNovas(), QString());
        // (30 x 2 + 10 x 6) / 40 = 3; the first product has only its own entry.
        QCOMPARE(produtoGravado("000040"), QString("3|6|9|2025-06-30|99|99"));
        QCOMPARE(produtoGravado("000010"), QString("5.5|6|9|2025-06-30|99|99"));
    }

    // The margin field: leaving it stores the shop's margin as a whole
    // percentage and proposes the price from the margin as stored; the
    // calculate button does the same; a margin of 0 calculates nothing. A
    // margin or a cost that is no number is said, kept as typed, and stores
    // nothing.
    void margem_data()
    {
        QTest::addColumn<QString>("acao"); // "sai" leaves the field, "calcula" presses the button
        QTest::addColumn<QString>("margem");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("mostrada");  // margin field afterwards
        QTest::addColumn<int>("gravada");       // EMPRESA.VENDA
        QTest::addColumn<QString>("custoDepois");
        QTest::addColumn<QString>("preco");     // sale price field afterwards
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("12,5 left: 13 stored, price from 13")
            << "sai" << "12,5" << "10" << "13" << 13 << "10" << "11,30" << "";
        QTest::newRow("abc left: refused, price kept") << "sai" << "abc" << "10" << "abc" << 50 << "10" << "8,00"
                                                       << "Margem: 'abc' não é um valor de ponto flutuante válido";
        QTest::newRow("1.5 left: refused") << "sai" << "1.5" << "10" << "1.5" << 50 << "10" << "8,00"
                                           << "Margem: '1.5' não é um valor de ponto flutuante válido";
        QTest::newRow("99.999 left: refused") << "sai" << "99.999" << "10" << "99.999" << 50 << "10" << "8,00"
                                              << "Margem: '99.999' passa do maior valor aceito (999,99)";
        QTest::newRow("-100 left: refused, every price would be 0")
            << "sai" << "-100" << "10" << "-100" << 50 << "10" << "8,00" << "Margem: valor fora do permitido (acima de -100)";
        QTest::newRow("cost not a number left: price kept") << "sai" << "20" << "X" << "20" << 20 << "X" << "8,00" << "";
        QTest::newRow("button with 20") << "calcula" << "20" << "10" << "20" << 20 << "10" << "12,00" << "";
        QTest::newRow("button, cost not a number: refused")
            << "calcula" << "20" << "X" << "20" << 50 << "X" << "8,00" << "Custo: 'X' não é um valor de ponto flutuante válido";
        QTest::newRow("button with 0: price kept") << "calcula" << "0" << "10" << "0" << 0 << "10" << "8,00" << "";
        QTest::newRow("negative margin") << "sai" << "-10" << "10" << "-10" << -10 << "10" << "9,00" << "";
    }
    void margem()
    {
        QFETCH(QString, acao);
        QFETCH(QString, margem);
        QFETCH(QString, custo);
        QFETCH(QString, mostrada);
        QFETCH(int, gravada);
        QFETCH(QString, custoDepois);
        QFETCH(QString, preco);
        QFETCH(QString, mensagem);
        QVERIFY(loja.sql("update EMPRESA set VENDA = 50"));
        naTela([&](TFormMovEst *f) {
            QCOMPARE(f->ui->Edit8->text(), QString("50"));
            digitaEnter(f->ui->Edit1, "10");
            f->ui->Edit4->setText(custo);
            if (!mensagem.isEmpty())
                ui::queueClick("BitBtn1");
            if (acao == "sai") {
                digitaEnter(f->ui->Edit8, margem);
            } else {
                f->ui->Edit8->setText(margem);
                f->ui->SpeedButton7->click();
            }
            QCOMPARE(textosMostrados(), mensagem);
            QCOMPARE(f->ui->Edit8->text(), mostrada);
            QCOMPARE(f->ui->Edit4->text(), custoDepois);
            QCOMPARE(f->ui->Edit5->text(), preco);
        });
        QCOMPARE(loja.valor("select VENDA from EMPRESA").toInt(), gravada);
        QCOMPARE(linhasNovas(), QString());
    }

    // The price "Calcular Preço Venda" proposes and the price an entry
    // stores are to the cent, halves away from zero, as the counter charges
    // them: 4,50 at 35 % is 6,075, shown and stored 6,08, on the product and
    // on its ledger row; a price typed with more places is stored the same
    // way. The cost keeps its three places. 10 entered at the cost into the
    // stock of 10 at 5.
    void precoAoCentavo_data()
    {
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("margem");   // "Calcular Preço Venda" with it; empty: the price typed
        QTest::addColumn<QString>("venda");    // typed, without a margin
        QTest::addColumn<QString>("mostrado"); // the price field before "Confirma"
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("produto");
        QTest::newRow("4,50 at 35 %: 6,075 is 6,08")
            << "4,5" << "35" << "" << "6,08" << "000010 15/07/24 -,-,10,0,1,6.08,4.5,X" << "4.75|4.5|6.08|2025-06-30|99|99";
        QTest::newRow("1,99 at 10 %: 2,189 is 2,19")
            << "1,99" << "10" << "" << "2,19" << "000010 15/07/24 -,-,10,0,1,2.19,1.99,X"
            << "3.495|1.99|2.19|2025-06-30|99|99";
        QTest::newRow("3,78 at 25 %: 4,725 is 4,73")
            << "3,78" << "25" << "" << "4,73" << "000010 15/07/24 -,-,10,0,1,4.73,3.78,X"
            << "4.39|3.78|4.73|2025-06-30|99|99";
        QTest::newRow("6,08 typed") << "4,5" << "" << "6,08" << "6,08" << "000010 15/07/24 -,-,10,0,1,6.08,4.5,X"
                                    << "4.75|4.5|6.08|2025-06-30|99|99";
        QTest::newRow("1.002,35 typed: a thousand and more")
            << "4,5" << "" << "1.002,35" << "1.002,35" << "000010 15/07/24 -,-,10,0,1,1002.35,4.5,X"
            << "4.75|4.5|1002.35|2025-06-30|99|99";
        QTest::newRow("cost with three places kept, price typed")
            << "4,123" << "" << "7" << "7" << "000010 15/07/24 -,-,10,0,1,7,4.123,X" << "4.562|4.123|7|2025-06-30|99|99";
    }
    void precoAoCentavo()
    {
        QFETCH(QString, custo);
        QFETCH(QString, margem);
        QFETCH(QString, venda);
        QFETCH(QString, mostrado);
        QFETCH(QString, linha);
        QFETCH(QString, produto);
        naTela([&](TFormMovEst *f) {
            digitaEnter(f->ui->Edit1, "10");
            digitaEnter(f->ui->MaskEdit1, "15/07/24");
            digitaEnter(f->ui->Edit2, "x");
            digitaEnter(f->ui->Edit7, "1");
            digitaEnter(f->ui->MaskEdit2, "1");
            digitaEnter(f->ui->Edit3, "10");
            digitaEnter(f->ui->Edit4, custo);
            if (margem.isEmpty()) {
                digitaEnter(f->ui->Edit5, venda);
            } else {
                f->ui->Edit8->setText(margem);
                f->ui->SpeedButton7->click();
            }
            QCOMPARE(f->ui->Edit5->text(), mostrado);
            f->ui->SpeedButton6->click();
            QCOMPARE(textosMostrados(), kMsgMovGravado);
        });
        QCOMPARE(linhasNovas(), linha);
        QCOMPARE(produtoGravado("000010"), produto);
    }

    // Quantities, costs and prices up to the largest the screen takes (those
    // single precision lost among them): the ledger row and the product hold
    // them as typed.
    void valoresAltosComoDigitados_data()
    {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("venda");
        // ENTRADA, CUSTO, VALOR of the row; CUSTO, VALOR of the product.
        QTest::addColumn<QStringList>("gravado");
        QTest::newRow("os que a precisão simples perdia")
            << "999999" << "131072,01" << "1234567,89"
            << QStringList{"999999.000", "131072.010", "1234567.890", "131072.010", "1234567.890"};
        QTest::newRow("os maiores e a menor quantidade")
            << "0,001" << "9999999,99" << "9999999,99"
            << QStringList{"0.001", "9999999.990", "9999999.990", "9999999.990", "9999999.990"};
    }
    void valoresAltosComoDigitados()
    {
        QFETCH(QString, quantidade);
        QFETCH(QString, custo);
        QFETCH(QString, venda);
        QFETCH(QStringList, gravado);
        naTela([&](TFormMovEst *f) {
            movimenta(f, {"10", "15/07/24", "x", "1", "1", quantidade, custo, venda, ""});
            QCOMPARE(textosMostrados(), kMsgMovGravado);
        });
        const QVariantMap l = loja.linhas(QString("select ENTRADA, CUSTO, VALOR from ESTFIC where ID > %1").arg(m_ultimoId))
                                  .value(0);
        const QVariantMap p = loja.linhas("select CUSTO, VALOR from PRODUTOS where CODIGO = '000010'").value(0);
        QStringList lido;
        for (const QVariant &v : {l["ENTRADA"], l["CUSTO"], l["VALOR"], p["CUSTO"], p["VALOR"]})
            lido << QString::number(v.toDouble(), 'f', 3);
        QCOMPARE(lido, gravado);
    }

    // The database refuses the product's update (a trigger stands in for
    // any failure there): the ledger row of that movement is not kept, the
    // database's text is shown and the screen keeps the movement; pressing
    // again once the cause is gone writes it once.
    void falhaNaoDeixaNada()
    {
        QVERIFY(loja.sql("create exception E_PRODUTO_TRAVADO 'produto travado pelo teste'"));
        QVERIFY(loja.sql("create trigger T_PRODUTO_TRAVADO for PRODUTOS before update as "
                         "begin if (new.CUSTO is distinct from old.CUSTO) then exception E_PRODUTO_TRAVADO; end"));
        naTela([&](TFormMovEst *f) {
            movimenta(f, {"10", "15/07/24", "x", "1", "1", "10", "7", "9,5", "31/12/25"});
            QVERIFY2(ultimaMensagem().contains("produto travado pelo teste"), qPrintable(ultimaMensagem()));
            QCOMPARE(linhasNovas(), QString());
            QCOMPARE(f->ui->Edit1->text(), QString("000010"));
            QCOMPARE(f->ui->Edit3->text(), QString("10"));
            QVERIFY(loja.sql("drop trigger T_PRODUTO_TRAVADO"));
            ui::clearShownLog();
            f->ui->SpeedButton6->click();
            QCOMPARE(textosMostrados(), kMsgMovGravado);
        });
        QCOMPARE(linhasNovas(), QString("000010 15/07/24 -,-,10,0,1,9.5,7,X"));
        QCOMPARE(produtoGravado("000010"), QString("6|7|9.5|2025-12-31|99|99"));
    }

    // "Entradas NF" opens the goods receipt through the routing table.
    void entradasNF()
    {
        int abertas = 0;
        RegistraTela("TFormNFEntrada", [&] { ++abertas; });
        naTela([&](TFormMovEst *f) {
            QVERIFY(f->ui->SpeedButton5->isEnabled());
            f->ui->SpeedButton5->click();
        });
        QCOMPARE(abertas, 1);
    }

    // The ribbon item asks for rights bit 64.
    void itemDaFita()
    {
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.Itens().contains("Mov Estoque (Ent/Sai)"));
        MascaraAcesso = 8;
        QVERIFY(w.ClicaItem("Mov Estoque (Ent/Sai)"));
        QCOMPARE(textosMostrados(), QString("Usuario não autorizado"));
        MascaraAcesso = 64;
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            visto = qobject_cast<TFormMovEst *>(d) != nullptr;
            QCOMPARE(d->windowTitle(), QString("Movimenta Estoque"));
            d->reject();
        });
        QVERIFY(w.ClicaItem("Mov Estoque (Ent/Sai)"));
        QVERIFY(visto);
    }

    // Another terminal is entering the same product (its ledger row and the
    // product's new average not yet committed): this entry waits for it and
    // then counts its row in the stock, so the average takes both entries
    // (10 at 10 there, 10 at 20 here: 15), never one of them alone.
    void doisTerminaisNoMesmoProduto()
    {
        QVERIFY(produto("000050", "BLOCO", 0, 0, 0));
        const QString banco = loja.c().database();
        std::atomic<bool> segurando{false};
        QString erroOutro;
        std::thread outro([&] {
            db::Connection o;
            o.setDatabase(banco);
            if (!o.Connect() || !o.StartTransaction()
                || !o.ExecuteDirect("update PRODUTOS set ID = ID where CODIGO = '000050'")
                || !o.ExecuteDirect("insert into ESTFIC (CODIGO, DATA, ENTRADA, SAIDA) values ('000050', '2024-07-15', 10, 0)")
                || !o.ExecuteDirect("update PRODUTOS set MEDIO = 10, CUSTO = 10 where CODIGO = '000050'")) {
                erroOutro = o.LastError();
                segurando = true;
                return;
            }
            segurando = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (!o.Commit())
                erroOutro = o.LastError();
        });
        while (!segurando)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        MovimentoDigitado m;
        m.codigo = "50";
        m.data = "15/07/24";
        m.historico = "B";
        m.direcao = "1";
        m.quantidade = "10";
        m.custo = "20";
        m.venda = "30";
        const ResultadoMovimento r = MovimentoEstoque(loja.c()).Confirma(m);
        outro.join();
        QVERIFY2(erroOutro.isEmpty(), qPrintable(erroOutro));
        QCOMPARE(r.situacao, ResultadoMovimento::Situacao::Gravado);
        QCOMPARE(r.linhas, 1);
        QCOMPARE(loja.valor("select MEDIO from PRODUTOS where CODIGO = '000050'").toDouble(), 15.0);
        QCOMPARE(loja.valor("select sum(ENTRADA) from ESTFIC where CODIGO = '000050'").toDouble(), 20.0);
    }

    // An entry into a stock whose cost is unknown ("Custo Medio" blank or 0):
    // the stock stands at the product's cost. 8 at 12,00 + 2 at 13,00 = 10
    // at 12,20 (not 2 x 13 / 10 = 2,60).
    void medioSemCustoMedio_data()
    {
        QTest::addColumn<QString>("medio");
        QTest::addColumn<double>("novo");
        QTest::newRow("Custo Medio blank") << "null" << 12.2;
        QTest::newRow("Custo Medio 0") << "0" << 12.2;
        QTest::newRow("Custo Medio 11") << "11" << 11.4;
    }
    void medioSemCustoMedio()
    {
        QFETCH(QString, medio);
        QFETCH(double, novo);
        QVERIFY(loja.sql("insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR, MEDIO) values ('000060', 'ESTOJO', 12, 20, "
                         + medio + ")"));
        QVERIFY(lancamento("000060", 8, 0));
        MovimentoDigitado m;
        m.codigo = "60";
        m.data = "15/07/24";
        m.historico = "COMPRA";
        m.direcao = "1";
        m.quantidade = "2";
        m.custo = "13";
        m.venda = "20";
        QCOMPARE(MovimentoEstoque(loja.c()).Confirma(m).situacao, ResultadoMovimento::Situacao::Gravado);
        QCOMPARE(loja.valor("select MEDIO from PRODUTOS where CODIGO = '000060'").toDouble(), novo);
    }

    // Stock 36 at 5,90 sold down to -14, then received, on the screen one
    // movement after another: stock at or below zero weighs nothing, so
    // each entry into it stands at its own cost (7,00, then 8,00, never the
    // 3,15 the missing units made of it); once there is stock the average
    // weighs it again (6 at 8 + 10 at 9 = 16 at 8,625).
    void medioAposEstoqueNegativo()
    {
        QVERIFY(produto("000009", "GRAMPEADOR", 5.9, 12, 5.9));
        QVERIFY(lancamento("000009", 36, 0));
        const auto medio = [this] { return loja.valor("select MEDIO from PRODUTOS where CODIGO = '000009'").toDouble(); };
        naTela([&](TFormMovEst *f) {
            movimenta(f, {"9", "15/07/24", "venda", "1", "0", "50", "", "", ""});
            QCOMPARE(medio(), 5.9);
            movimenta(f, {"9", "16/07/24", "compra", "2", "1", "10", "7", "12", ""});
            QCOMPARE(medio(), 7.0);
            movimenta(f, {"9", "17/07/24", "compra", "3", "1", "10", "8", "12", ""});
            QCOMPARE(medio(), 8.0);
            movimenta(f, {"9", "18/07/24", "compra", "4", "1", "10", "9", "12", ""});
            QCOMPARE(medio(), 8.625);
        });
        QCOMPARE(ui::shownLog().size(), 4);
        QCOMPARE(textosMostrados(), QStringList(4, kMsgMovGravado).join(" | "));
        QCOMPARE(EstoqueProduto(loja.c(), "000009"), 16.0);
    }
};

MARVETTA_REGISTER_TEST(TestMovEst)
#include "tst_movest.moc"
