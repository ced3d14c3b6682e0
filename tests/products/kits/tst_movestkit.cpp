// The kit stock movement typed into offscreen over the demo shop: the exits
// of each component and the products' working stock, the refusals that
// write nothing, a failure half-way that leaves nothing; the sale-price
// composition it opens, its file and the shop's mark-up.
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "products/kits/Kits.h"
#include "products/kits/UnitCalculo.h"
#include "products/kits/UnitMovEstKit.h"
#include "products/estoque/UnitMovEst.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/products/kits/ApoioKits.h"
#include "ui_UnitCalculo.h"
#include "ui_UnitMovEstKit.h"
#include "ui_UnitMovEst.h"

#include <QApplication>

using namespace apoiokits;

namespace {

// The ledger rows of the kit movements: "code date history exit", in ID order.
QStringList saidas(LojaProdutos &loja)
{
    QStringList l;
    for (const QVariantMap &r : loja.linhas("select * from ESTFIC where HISTORICO starting with 'Kit/' order by ID")) {
        QStringList nulos;
        for (const char *c : {"ENTRADA", "NFISCAL", "PEDIDO", "VENDEDOR", "VALOR", "CLIENTE", "CCUSTO", "CAIXA",
                              "TERMINAL", "PET", "HORA", "GCOL", "GROW", "CUSTO", "TABELA"})
            if (!r[c].isNull())
                nulos << c;
        l << r["CODIGO"].toString() + " " + r["DATA"].toDate().toString("dd/MM/yyyy") + " " + r["HISTORICO"].toString()
                 + " " + regional::floatToStr(r["SAIDA"].toDouble()) + (nulos.isEmpty() ? "" : " +" + nulos.join(','));
    }
    return l;
}

QString estgeral(LojaProdutos &loja, const QString &codigo)
{
    return regional::floatToStr(loja.valor("select ESTGERAL from PRODUTOS where CODIGO = '" + codigo + "'").toDouble());
}

} // namespace

class TestMovEstKit : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    using Passo = std::function<void(TFormMovEstKit *)>;
    // The screen from the ribbon's "Baixar Kits no Estoque".
    void naTela(const Passo &passos, const QString &item = QStringLiteral("Baixar Kits no Estoque"))
    {
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormMovEstKit *>(d);
            QVERIFY(f);
            visto = true;
            // The timer puts the cursor in the kit's code.
            QTRY_COMPARE(foco(), f->ui->Edit1);
            passos(f);
            if (f->isVisible())
                f->ui->BitBtn2->click();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem(item));
        QVERIFY(visto);
    }

    // Code, date, history and quantity typed with Enter between them, then
    // Enter on "&Retornar" goes to "&Confirme", and Enter presses it.
    static void baixa(TFormMovEstKit *f, const QString &kit, const QString &data, const QString &historico,
                      const QString &quantidade)
    {
        f->ui->Edit1->setFocus();
        f->ui->Edit1->selectAll();
        QTest::keyClicks(f->ui->Edit1, kit);
        QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
        if (foco() != f->ui->MaskEdit1)
            return;
        f->ui->MaskEdit1->setCursorPosition(0);
        QTest::keyClicks(f->ui->MaskEdit1, data);
        QTest::keyClick(f->ui->MaskEdit1, Qt::Key_Return);
        QCOMPARE(foco(), f->ui->Edit2);
        QTest::keyClicks(f->ui->Edit2, historico);
        QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
        QCOMPARE(foco(), f->ui->Edit3);
        // A long paste is set, not typed.
        if (quantidade.size() > 100)
            f->ui->Edit3->setText(quantidade);
        else
            QTest::keyClicks(f->ui->Edit3, quantidade);
        QTest::keyClick(f->ui->Edit3, Qt::Key_Return);
        QCOMPARE(foco(), f->ui->BitBtn2);
        QTest::keyClick(f->ui->BitBtn2, Qt::Key_Tab);
        QCOMPARE(foco(), f->ui->BitBtn1);
        QTest::keyClick(f->ui->BitBtn1, Qt::Key_Return);
    }

    // Kit FESTA: 000007 x2 and 000004 x0,5.
    void kitFesta()
    {
        QVERIFY(loja.sql("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (10, 'FESTA', 'KIT FESTA', 45.5)"));
        QVERIFY(loja.sql("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (10, 'FESTA', '000007', 2)"));
        QVERIFY(loja.sql("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (11, 'FESTA', '000004', 0.5)"));
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString());
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        QVERIFY(loja.sql("update PRODUTOS set ESTGERAL = 10"));
    }
    void cleanup() { loja.fecha(); }

    // 3 kits: exits of 6 and 1,5 with "Kit/" and the history, nothing else
    // on the rows, each product's working stock lowered by its exit; the
    // fields emptied for the next kit. Both ribbon items open the screen.
    void tresKits_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Baixar Kits no Estoque") << "Baixar Kits no Estoque";
        QTest::newRow("Baixar estoque c/composição") << "Baixar estoque c/composição";
    }
    void tresKits()
    {
        QFETCH(QString, item);
        kitFesta();
        naTela(
            [&](TFormMovEstKit *f) {
                QCOMPARE(f->windowTitle(), QString("Movimenta Estoque"));
                QCOMPARE(f->ui->Label1->text(), QString("Movimenta Estoque Composição"));
                baixa(f, "festa", "140325", "festa junina", "3");
                QCOMPARE(f->ui->Edit1->text(), QString());
                QCOMPARE(f->ui->Edit3->text(), QString());
                QCOMPARE(f->ui->MaskEdit1->text(), QString("//"));
                QCOMPARE(foco(), f->ui->Edit1);
            },
            item);
        QVERIFY(mensagens().isEmpty());
        QCOMPARE(saidas(loja), (QStringList{"000007 14/03/2025 Kit/FESTA JUNINA 6",
                                            "000004 14/03/2025 Kit/FESTA JUNINA 1,5"}));
        QCOMPARE(estgeral(loja, "000007"), QString("4"));
        QCOMPARE(estgeral(loja, "000004"), QString("8,5"));
        QCOMPARE(estgeral(loja, "000001"), QString("10"));
        // The ledger's stock of the components went down by the same.
        QCOMPARE(EstoqueProduto(loja.c(), "000007"), loja.valor("select sum(ENTRADA) from ESTFIC where CODIGO = '000007'").toDouble() - 6);
    }

    // Edge cases written through the rule: a negative number of kits
    // writes negative exits; a component whose product is gone still gets
    // its row; a history past what the column holds after "Kit/" is refused
    // whole, never cut.
    void casos()
    {
        kitFesta();
        QVERIFY(loja.sql("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (12, 'FESTA', '999999', 1)"));
        int linhas = 0;
        QString erro;
        QCOMPARE(BaixaEstoqueKit(loja.c(), "FESTA", "14/03/25", QString(47, 'H'), "-1", &linhas, &erro),
                 ResultadoBaixa::DadosInvalidos);
        QCOMPARE(erro, quantia::MsgTextoLongo(kCampoHistoricoKit, QString(47, 'H'), 46));
        QCOMPARE(linhas, 0);
        QCOMPARE(BaixaEstoqueKit(loja.c(), "FESTA", "14/03/25", QString(46, 'H'), "-1", &linhas, &erro),
                 ResultadoBaixa::Feito);
        QCOMPARE(linhas, 3);
        const QString h = "Kit/" + QString(46, 'H');
        QCOMPARE(saidas(loja), (QStringList{"000007 14/03/2025 " + h + " -2", "000004 14/03/2025 " + h + " -0,5",
                                            "999999 14/03/2025 " + h + " -1"}));
        QCOMPARE(estgeral(loja, "000007"), QString("12"));
        QCOMPARE(estgeral(loja, "000004"), QString("10,5"));
        QCOMPARE(loja.valor("select count(*) from PRODUTOS where ESTGERAL <> 10").toInt(), 2);
    }

    // Dates that do not exist, quantities missing or 0, and quantities that
    // are no number or beyond a quantity's limit (said by the field's name):
    // the message, nothing written, what was typed kept, the cursor in the
    // field refused.
    void recusas_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("mensagem");
        const QString nn = " não é um valor de ponto flutuante válido";
        // A date refused is named with the text its field shows.
        const QString data = "(data)";
        QTest::newRow("31/02") << "310225" << "3" << data;
        QTest::newRow("month 13") << "011325" << "3" << data;
        QTest::newRow("no date") << "" << "3" << data;
        QTest::newRow("half a date") << "1403" << "3" << data;
        QTest::newRow("zero") << "140325" << "0" << "Quantidade: informe um valor diferente de 0";
        QTest::newRow("no quantity") << "140325" << "" << "Quantidade: campo obrigatório";
        QTest::newRow("letters") << "140325" << "tres" << "Quantidade: 'tres'" + nn;
        QTest::newRow("R$") << "140325" << "R$3" << "Quantidade: 'R$3'" + nn;
        QTest::newRow("lone minus") << "140325" << "-" << "Quantidade: '-'" + nn;
        QTest::newRow("10.000.000") << "140325" << "10.000.000" << "Quantidade: '10.000.000' passa do maior valor aceito (999.999)";
        QTest::newRow("-10.000.000") << "140325" << "-10.000.000" << "Quantidade: '-10.000.000' passa do maior valor aceito (999.999)";
        QTest::newRow("40,000 characters") << "140325" << QString(40000, '9')
                                           << "Quantidade: '" + QString(20, '9') + "...'" + nn;
    }
    void recusas()
    {
        QFETCH(QString, data);
        QFETCH(QString, quantidade);
        QFETCH(QString, mensagem);
        kitFesta();
        const bool naData = mensagem == "(data)";
        naTela([&](TFormMovEstKit *f) {
            ui::queueClick("BitBtn1");
            baixa(f, "FESTA", data, "x", quantidade);
            if (naData)
                mensagem = quantia::MsgNaoData(kCampoDataKit, f->ui->MaskEdit1->text());
            QCOMPARE(f->ui->Edit1->text(), QString("FESTA"));
            QCOMPARE(f->ui->Edit3->text(), quantidade.left(f->ui->Edit3->maxLength()));
            QCOMPARE(f->ui->Edit2->text(), QString("X"));
            QCOMPARE(f->focusWidget(), naData ? f->ui->MaskEdit1 : f->ui->Edit3);
        });
        QCOMPARE(mensagens(), QStringList{mensagem});
        QCOMPARE(loja.valor("select count(*) from ESTFIC where HISTORICO starting with 'Kit/'").toInt(), 0);
        QCOMPARE(loja.valor("select count(*) from PRODUTOS where ESTGERAL <> 10").toInt(), 0);
    }

    // A code not found keeps the cursor; leaving the code always empties
    // the date, history and quantity, even for the same kit; a blank code
    // goes on to "&Retornar".
    void codigoDoKit()
    {
        kitFesta();
        naTela([&](TFormMovEstKit *f) {
            ui::queueClick("BitBtn1");
            QTest::keyClicks(f->ui->Edit1, "nada");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QTRY_COMPARE(foco(), f->ui->Edit1);
            QCOMPARE(f->ui->Label3->text(), QString("Nome do Produto"));
            f->ui->Edit1->selectAll();
            QTest::keyClicks(f->ui->Edit1, " festa ");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(f->ui->Edit1->text(), QString("FESTA"));
            QCOMPARE(f->ui->Label3->text(), QString("KIT FESTA"));
            QCOMPARE(foco(), f->ui->MaskEdit1);
            QTest::keyClicks(f->ui->MaskEdit1, "140325");
            f->ui->Edit2->setText("X");
            f->ui->Edit3->setText("2");
            f->ui->Edit1->setFocus();
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(f->ui->MaskEdit1->text(), QString("//"));
            QCOMPARE(f->ui->Edit2->text(), QString());
            QCOMPARE(f->ui->Edit3->text(), QString());
            f->ui->Edit1->selectAll();
            QTest::keyClick(f->ui->Edit1, Qt::Key_Backspace);
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(foco(), f->ui->BitBtn2);
        });
        QCOMPARE(mensagens(), QStringList{kMsgKitNaoLocalizado});
    }

    // A kit without components writes nothing and says so.
    void semComposicao()
    {
        QVERIFY(loja.sql("delete from KITPROD"));
        naTela([&](TFormMovEstKit *f) {
            ui::queueClick("BitBtn1");
            baixa(f, "CAFE01", "140325", "x", "1");
            QCOMPARE(f->ui->Edit1->text(), QString("CAFE01"));
        });
        QCOMPARE(mensagens(), QStringList{kMsgKitSemComposicao});
        QCOMPARE(loja.valor("select count(*) from ESTFIC where HISTORICO starting with 'Kit/'").toInt(), 0);
    }

    // A kit with a grid product among its components (UNIF: 2 shirts of
    // sizes and colours, stock 28 in six cells, and a soap): the write-off
    // names no cell, so it is refused naming the shirt, and nothing of the
    // kit is written off, the soap included; the shirt's stock and its cells
    // still agree. Wherever the grid component stands in the kit.
    void componenteComGrade_data()
    {
        QTest::addColumn<bool>("gradePrimeiro");
        QTest::newRow("the shirt first") << true;
        QTest::newRow("the soap first") << false;
    }
    void componenteComGrade()
    {
        QFETCH(bool, gradePrimeiro);
        QVERIFY(loja.sql("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (20, 'UNIF', 'UNIFORME', 60)"));
        const QString camisa = "'UNIF', '000019', 2", sabonete = "'UNIF', '000014', 1";
        QVERIFY(loja.sql("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (20, "
                         + (gradePrimeiro ? camisa : sabonete) + ")"));
        QVERIFY(loja.sql("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (21, "
                         + (gradePrimeiro ? sabonete : camisa) + ")"));
        const auto somaCelulas = [this] {
            QVector<EstoqueCelula> celulas;
            QString erro;
            if (!EstoquePorCelula(loja.c(), "000019", &celulas, &erro))
                return -1.0;
            double soma = 0;
            for (const EstoqueCelula &c : celulas)
                soma += c.saldo;
            return soma;
        };
        QCOMPARE(EstoqueProduto(loja.c(), "000019"), 28.0);
        QCOMPARE(somaCelulas(), 28.0);
        const double sabonetes = EstoqueProduto(loja.c(), "000014");
        naTela([&](TFormMovEstKit *f) {
            ui::queueClick("BitBtn1");
            baixa(f, "UNIF", "140325", "uniforme", "1");
            QCOMPARE(f->ui->Edit1->text(), QString("UNIF"));
            QCOMPARE(f->ui->Edit3->text(), QString("1"));
        });
        QCOMPARE(mensagens(), QStringList{MsgComponenteComGrade("000019", "CAMISETA BÁSICA ALGODÃO")});
        QVERIFY(mensagens().value(0).contains("000019"));
        QCOMPARE(saidas(loja), QStringList());
        QCOMPARE(EstoqueProduto(loja.c(), "000019"), 28.0);
        QCOMPARE(somaCelulas(), 28.0);
        QCOMPARE(EstoqueProduto(loja.c(), "000014"), sabonetes);
        QCOMPARE(loja.valor("select count(*) from PRODUTOS where ESTGERAL <> 10").toInt(), 0);
    }

    // Firebird refusing the second component's row: its text shown, and
    // nothing of the kit written off (the first row and its stock undone).
    void falhaNoMeio()
    {
        kitFesta();
        QVERIFY(loja.sql("create exception SAIDA_RECUSADA 'saida recusada pelo estoque'"));
        QVERIFY(loja.sql("create trigger ESTFIC_RECUSA for ESTFIC before insert position 10 as begin "
                         "if (new.CODIGO = '000004' and new.HISTORICO starting with 'Kit/') then exception SAIDA_RECUSADA; end"));
        naTela([&](TFormMovEstKit *f) {
            ui::queueClick("BitBtn1");
            baixa(f, "FESTA", "140325", "festa", "3");
            // Kept for another try.
            QCOMPARE(f->ui->Edit1->text(), QString("FESTA"));
            QCOMPARE(f->ui->Edit3->text(), QString("3"));
        });
        const QStringList m = mensagens();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].contains("saida recusada pelo estoque"), qPrintable(m.value(0)));
        QCOMPARE(saidas(loja), QStringList());
        QCOMPARE(loja.valor("select count(*) from PRODUTOS where ESTGERAL <> 10").toInt(), 0);
    }

    // Without rights bit 64 the ribbon refuses; the screen does not open.
    void direitos()
    {
        const int antes = MascaraAcesso;
        MascaraAcesso = 3839 & ~64;
        ui::queueClick("BitBtn1");
        {
            TFormPrincipal w(SessaoDoPrograma());
            QVERIFY(w.ClicaItem("Baixar Kits no Estoque"));
        }
        MascaraAcesso = antes;
        QCOMPARE(mensagens(), QStringList{"Usuario não autorizado"});
    }
};

// ---------------------------------------------------------------------------

class TestCalculo : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    QString arquivo() const { return loja.root->file("c/kestrum/tamsa/calculo.ini"); }
    QStringList linhasDoArquivo() const { return files::LinesFile::openReal(arquivo()).lines(); }
    QString venda() { return loja.valor("select coalesce(VENDA, -1) from EMPRESA").toString(); }

    // "Composição de Preço" on the kit movement; `caixas` typed into the
    // boxes (nothing typed for an empty list), then `botao`; `resultado`
    // takes what the composition handed back.
    void compoe(const QStringList &caixas, const QString &botao, QStringList *lidas = nullptr,
                QString *resultado = nullptr)
    {
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *m = qobject_cast<TFormMovEstKit *>(d);
            QVERIFY(m);
            ui::queueHandler([&](QDialog *c) {
                auto *f = qobject_cast<TFormCalculo *>(c);
                QVERIFY(f);
                aberta = true;
                QCOMPARE(f->windowTitle(), QString(".: Composição de Preço :."));
                if (lidas)
                    for (int i = 0; i < 6; ++i)
                        *lidas << f->Caixa(i)->text();
                if (!caixas.isEmpty()) {
                    f->Caixa(0)->setFocus();
                    for (int i = 0; i < 6; ++i) {
                        QCOMPARE(foco(), f->Caixa(i));
                        f->Caixa(i)->selectAll();
                        QTest::keyClicks(f->Caixa(i), caixas[i]);
                        QTest::keyClick(f->Caixa(i), Qt::Key_Return);
                    }
                    QCOMPARE(foco(), f->ui->BitBtn1);
                }
                (botao == "BitBtn1" ? f->ui->BitBtn1 : f->ui->BitBtn2)->click();
                QVERIFY(!f->isVisible());
                if (resultado)
                    *resultado = f->Escolha();
            });
            m->ui->BitBtn3->click();
            QTRY_COMPARE(foco(), m->ui->Edit1);
            m->ui->BitBtn2->click();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem("Baixar Kits no Estoque"));
        QVERIFY(aberta);
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init() { loja.abre(lojateste::Dados::Demo); }
    void cleanup() { loja.fecha(); }

    // 5, 7, 0, 0, 20,5, 5: 62,5,
    // the file's six lines, the shop's mark-up 63; opened again, the boxes
    // hold the file.
    void composicao_data()
    {
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<QStringList>("gravadas");
        QTest::addColumn<QString>("venda");
        QTest::newRow("62,5") << QStringList{"5", "7", "0", "0", "20,5", "5"}
                              << QStringList{"5", "7", "0", "0", "20,5", "5"} << "63";
        QTest::newRow("over 100") << QStringList{"50", "30", "10", "10", "20", "0"}
                                  << QStringList{"50", "30", "10", "10", "20", "0"} << "-20";
    }
    void composicao()
    {
        QFETCH(QStringList, caixas);
        QFETCH(QStringList, gravadas);
        QFETCH(QString, venda);
        QString resultado;
        compoe(caixas, "BitBtn1", nullptr, &resultado);
        QCOMPARE(linhasDoArquivo(), gravadas);
        QCOMPARE(QFile(arquivo()).size() > 0, true);
        QCOMPARE(this->venda(), venda);
        QCOMPARE(resultado, TextoResultadoCalculo(ResultadoCalculo(gravadas)));
        QStringList lidas;
        compoe({}, "BitBtn2", &lidas);
        QCOMPARE(lidas, gravadas);
        QVERIFY(mensagens().isEmpty());
    }

    // A box holding no number (letters, "2.5", a lone "-") or a share
    // that no price is made of (-100 % or less, past 100 %):
    // "&Retornar/Confirmar" says so with the box's caption, the box keeps
    // what was typed, and neither the file nor the shop's mark-up changes;
    // "&Cancelar" then leaves.
    void composicaoRecusada_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("naCaixa");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("letters") << 1 << "abc" << "abc" << "ICMS (%) Diferença: valor deve ser numerico";
        QTest::newRow("a point as decimal") << 4 << "2.5" << "2.5" << "Lucro (%): valor deve ser numerico";
        QTest::newRow("-") << 0 << "-" << "-" << "Frete (%): valor deve ser numerico";
        QTest::newRow("45,0O") << 3 << "45,0O" << "45,0O" << "ISS (%): valor deve ser numerico";
        const QString fora = ": valor fora do permitido (acima de -100 até 100)";
        QTest::newRow("past 1000%") << 5 << "99999999999" << "99999999999" << "OUtros (%)" + fora;
        QTest::newRow("1000 %") << 4 << "1000" << "1000" << "Lucro (%)" + fora;
        QTest::newRow("1.000,50 %") << 4 << "1.000,50" << "1.000,50" << "Lucro (%)" + fora;
        QTest::newRow("100,5 %") << 2 << "100,5" << "100,5" << "IPI (%)" + fora;
        QTest::newRow("-100 %") << 0 << "-100" << "-100" << "Frete (%)" + fora;
        QTest::newRow("-1000 %") << 1 << "-1000" << "-1000" << "ICMS (%) Diferença" + fora;
    }
    void composicaoRecusada()
    {
        QFETCH(int, caixa);
        QFETCH(QString, digitado);
        QFETCH(QString, naCaixa);
        QFETCH(QString, mensagem);
        loja.root->write("c/kestrum/tamsa/calculo.ini", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
        QCOMPARE(venda(), QString("35"));
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *m = qobject_cast<TFormMovEstKit *>(d);
            QVERIFY(m);
            ui::queueHandler([&](QDialog *c) {
                auto *f = qobject_cast<TFormCalculo *>(c);
                QVERIFY(f);
                aberta = true;
                f->Caixa(caixa)->setFocus();
                f->Caixa(caixa)->selectAll();
                QTest::keyClicks(f->Caixa(caixa), digitado);
                ui::queueClick("BitBtn1"); // the message's Ok
                f->ui->BitBtn1->click();
                QVERIFY(f->isVisible());
                QCOMPARE(f->Caixa(caixa)->text(), naCaixa);
                QCOMPARE(f->focusWidget(), f->Caixa(caixa));
                f->ui->BitBtn2->click();
            });
            m->ui->BitBtn3->click();
            m->ui->BitBtn2->click();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem("Baixar Kits no Estoque"));
        QVERIFY(aberta);
        QCOMPARE(mensagens(), QStringList{mensagem});
        QCOMPARE(venda(), QString("35"));
        QCOMPARE(linhasDoArquivo(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    }

    // Boxes that add up to 199,5 or more leave a mark-up of -100 % or less,
    // which makes every price it proposes 0 or below: refused, the cursor in
    // the first box, nothing stored. 199,4 still gives -99.
    void composicaoSomaRecusada_data()
    {
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<QString>("mensagem"); // empty: taken
        QTest::addColumn<QString>("venda");
        const QString soma = "Soma dos percentuais: valor fora do permitido (abaixo de 199,5: o preço de venda "
                             "ficaria zero ou negativo)";
        QTest::newRow("200") << QStringList{"100", "100", "0", "0", "0", "0"} << soma << "35";
        QTest::newRow("199,5") << QStringList{"100", "99,5", "0", "0", "0", "0"} << soma << "35";
        QTest::newRow("199,4 is -99") << QStringList{"100", "99,4", "0", "0", "0", "0"} << "" << "-99";
    }
    void composicaoSomaRecusada()
    {
        QFETCH(QStringList, caixas);
        QFETCH(QString, mensagem);
        QFETCH(QString, venda);
        loja.root->write("c/kestrum/tamsa/calculo.ini", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
        QCOMPARE(this->venda(), QString("35"));
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *m = qobject_cast<TFormMovEstKit *>(d);
            QVERIFY(m);
            ui::queueHandler([&](QDialog *c) {
                auto *f = qobject_cast<TFormCalculo *>(c);
                QVERIFY(f);
                aberta = true;
                for (int i = 0; i < 6; ++i)
                    f->Caixa(i)->setText(caixas[i]);
                if (!mensagem.isEmpty())
                    ui::queueClick("BitBtn1"); // the message's Ok
                f->ui->BitBtn1->click();
                if (!mensagem.isEmpty()) {
                    QVERIFY(f->isVisible());
                    for (int i = 0; i < 6; ++i)
                        QCOMPARE(f->Caixa(i)->text(), caixas[i]);
                    QCOMPARE(f->focusWidget(), f->Caixa(0));
                    f->ui->BitBtn2->click();
                }
            });
            m->ui->BitBtn3->click();
            m->ui->BitBtn2->click();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem("Baixar Kits no Estoque"));
        QVERIFY(aberta);
        QCOMPARE(mensagens(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        QCOMPARE(this->venda(), venda);
        QCOMPARE(linhasDoArquivo(), mensagem.isEmpty() ? caixas : (QStringList{"1", "2", "3", "4", "5", "6"}));
    }

    // The composition's mark-up as the stock movement prices with it: boxes
    // adding up to 65 give 35 %; a product of cost 4,50 priced 7,00, entered
    // with "Calcular Preço Venda", is shown and stored at 6,08 (4,50 x 1,35
    // is 6,075), its ledger row too.
    void composicaoPrecoAoCentavo()
    {
        QVERIFY(loja.sql("update EMPRESA set VENDA = 0"));
        QVERIFY(loja.sql("insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR, MEDIO) "
                         "values ('099001', 'CAFE TORRADO 250G', 4.5, 7, 4.5)"));
        compoe({"5", "7", "0", "0", "48", "5"}, "BitBtn1");
        QCOMPARE(venda(), QString("35"));
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormMovEst *>(d);
            QVERIFY(f);
            aberta = true;
            const auto digitaEnter = [](QLineEdit *campo, const QString &texto) {
                digita(campo, texto);
                QTest::keyClick(campo, Qt::Key_Return);
            };
            QCOMPARE(f->ui->Edit8->text(), QString("35"));
            digitaEnter(f->ui->Edit1, "099001");
            QCOMPARE(f->ui->Edit5->text(), QString("7,00"));
            digitaEnter(f->ui->MaskEdit1, "15/07/24");
            digitaEnter(f->ui->Edit2, "compra");
            digitaEnter(f->ui->Edit7, "1");
            digitaEnter(f->ui->MaskEdit2, "1");
            digitaEnter(f->ui->Edit3, "10");
            digitaEnter(f->ui->Edit4, "4,50");
            f->ui->SpeedButton7->click(); // Calcular Preço Venda
            QCOMPARE(f->ui->Edit5->text(), QString("6,08"));
            ui::queueClick("BitBtn1"); // the movement written, said
            f->ui->SpeedButton6->click(); // Confirma
            f->ui->SpeedButton3->click();
        });
        QVERIFY(AbreTela("TFormMovEst"));
        QVERIFY(aberta);
        QCOMPARE(mensagens(), QStringList{kMsgMovGravado});
        QCOMPARE(loja.valor("select VALOR from PRODUTOS where CODIGO = '099001'").toDouble(), 6.08);
        QCOMPARE(loja.valor("select VALOR from ESTFIC where CODIGO = '099001'").toDouble(), 6.08);
        QCOMPARE(loja.valor("select CUSTO from PRODUTOS where CODIGO = '099001'").toDouble(), 4.5);
    }

    // "&Cancelar" leaves the shop's mark-up and the file as they were and
    // hands nothing back.
    void cancelar()
    {
        loja.root->write("c/kestrum/tamsa/calculo.ini", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
        QCOMPARE(venda(), QString("35"));
        QString resultado = "LIXO";
        compoe({"9", "9", "9", "9", "9", "9"}, "BitBtn2", nullptr, &resultado);
        QCOMPARE(resultado, QString());
        QCOMPARE(venda(), QString("35"));
        QCOMPARE(linhasDoArquivo(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    }

    // No file: every box "0"; a short file fills what it has, the rest "0".
    void arquivoCurto_data()
    {
        QTest::addColumn<QByteArray>("conteudo"); // empty: no file
        QTest::addColumn<QStringList>("caixas");
        QTest::newRow("no file") << QByteArray() << QStringList{"0", "0", "0", "0", "0", "0"};
        QTest::newRow("two lines") << QByteArray("5\r\n7,5\r\n") << QStringList{"5", "7,5", "0", "0", "0", "0"};
        QTest::newRow("LF only") << QByteArray("1\n2\n3\n") << QStringList{"1", "2", "3", "0", "0", "0"};
    }
    void arquivoCurto()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, caixas);
        if (!conteudo.isEmpty())
            loja.root->write("c/kestrum/tamsa/calculo.ini", conteudo);
        QStringList lidas;
        compoe({}, "BitBtn2", &lidas);
        QCOMPARE(lidas, caixas);
        QCOMPARE(LeCalculo(), caixas);
    }

    // An empty mark-up becomes 0 when the kit movement opens.
    void vendaVazia()
    {
        QVERIFY(loja.sql("update EMPRESA set VENDA = null"));
        compoe({}, "BitBtn2");
        QCOMPARE(venda(), QString("0"));
    }
};

MARVETTA_REGISTER_TEST(TestMovEstKit)
MARVETTA_REGISTER_TEST(TestCalculo)
#include "tst_movestkit.moc"
