// The receivables' text listings on the demo shop: the customer's statement
// from a start date and the titles of a period with the products of their
// sales, line for line, through their launch screens.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitPrincipal.h"
#include "finance/receber/UnitCR.h"
#include "platform/ui/Ribbon.h"
#include "finance/relatorios/ListagensReceber.h"
#include "finance/relatorios/UnitListDupCliProd.h"
#include "finance/relatorios/UnitRelPorCli.h"
#include "tests/finance/receber/LojaConta.h"
#include "ui_UnitListDupCliProd.h"
#include "ui_UnitRelPorCli.h"
#include "ui_UnitVisao.h"

#include <QComboBox>
#include <QRadioButton>

namespace {

// Builds one expected line of the customer's statement. A negative width pads on the right and a
// positive one on the left, so texts align left and amounts right. The seven fixed columns with
// their blanks take 93 characters, and the 12 of the Fpagto heading bring that to the 105 of the
// rule. Without a payment form the line still ends in the blank after the balance.
QString Conta(const QString &nota, const QString &emissao, const QString &venc, const QString &nome,
              const QString &deb, const QString &cred, const QString &saldo, const QString &fp = QString())
{
    return QString("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(nota, -10)
        .arg(emissao, -10)
        .arg(venc, -10)
        .arg(nome, -20)
        .arg(deb, 12)
        .arg(cred, 12)
        .arg(saldo, 12)
        .arg(fp);
}

// Builds one expected title line. The widths before the amount, 14+8+40+9+9+9 and six blanks, add
// up to 95, the indent rodape() uses for its totals. The format's closing blank is part of the
// line compared.
QString Titulo(const QString &numero, const QString &codigo, const QString &nome, const QString &emissao,
               const QString &venc, const QString &baixa, const QString &valor, const QString &juros)
{
    return QString("%1 %2 %3 %4 %5 %6 %7 %8 ")
        .arg(numero, -14)
        .arg(codigo, -8)
        .arg(nome, -40)
        .arg(emissao, -9)
        .arg(venc, -9)
        .arg(baixa, -9)
        .arg(valor, 12)
        .arg(juros, 12);
}

} // namespace

class TestListagens : public QObject {
    Q_OBJECT
    LojaConta loja;
    // Product codes of the shop, read again by init() for each test. The sales below use p[0] to
    // p[3], so the shop must hold at least four.
    QStringList p;

    // Customer 50 gets an open 100 and an open 50, a settled 70 and a payment of 30; customer 2 an
    // open 80. The helpers stay above "private slots" because Qt Test runs each private slot as a
    // test.
    void conta()
    {
        // The payment, ID 12, goes in before the sale title 11 of the same day, so a statement
        // that merely followed insertion would print them the wrong way round.
        loja.titulo({12, "12", 50, "PAGAMENTO DIVERSOS", "2026-03-05", "", "2026-03-05", 30, 0, 0, 1, 1});
        loja.titulo({11, "06.000000011", 50, "VENDA A PRAZO", "2026-03-05", "2026-04-05", "", 50, 36, 2, 1});
        loja.titulo({10, "06.000000010", 50, "VENDA A PRAZO", "2026-03-01", "2026-04-01", "", 100, 35, 2, 2});
        loja.titulo({13, "06.000000013", 50, "VENDA A PRAZO", "2026-03-02", "2026-03-10", "2026-03-10", 70, 37, 2, 1});
        loja.titulo({14, "06.000000014", 2, "OUTRO CLIENTE", "2026-03-02", "2026-04-02", "", 80, 0, 0, 1});
    }
    // Eleven lines, indexes 0 to 10, with the customer at 4. clienteZero() relies on both figures,
    // so a line added here changes its offsets too.
    QStringList cabecalhoPorCliente()
    {
        return {"",
                "RELATÓRIO DE MOVIMENTACAO FINANCEIRA",
                "MERCADINHO BOA VISTA LTDA",
                "RUA DAS PALMEIRAS, 245 - VILA MARIANA  SÃO PAULO  SP",
                "Cliente:JOANA PEREIRA DA SILVA",
                "Enderec:RUA DO CARMO, 12  Bairro:CENTRO",
                "Cidade :CAMPINAS - SP",
                "Fone   :(19) 3232-1000",
                QString(105, '='),
                "Nota       Emissao    Vencimento Descricao            Debito       Credito      Saldo        Fpagto      ",
                QString(105, '=')};
    }
    // Six lines: the two neighbouring literals of the column heading join into one element. The
    // tests below count from index 6.
    QStringList cabecalhoProdutos(const QString &de, const QString &ate)
    {
        return {"Contas a Receber - Listagem popr Periodo c/produtos",
                "Empresa   :MERCADINHO BOA VISTA LTDA",
                "Periodo   :" + de + " a " + ate,
                QString(124, '='),
                "TITULO         CODIGO   CLIENTE                                  EMISSAO   VENCIMENTO BAIXA     VALOR "
                "        JUROS         ",
                QString(124, '=')};
    }
    // The name is cut to 40 by hand because arg() pads short texts but never shortens long ones.
    QString produto(const QString &codigo, const QString &qtd, const QString &preco, const QString &total)
    {
        return QString("%1 %2 %3 x %4 = %5").arg(codigo, -14).arg(loja.nomeProduto(codigo).left(40), -40).arg(qtd, -14).arg(preco, total);
    }
    static QString rodape(const QString &valor, const QString &juros)
    {
        return QString(95, ' ') + QString("%1 %2 ").arg(valor, 12).arg(juros, 12);
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    // Runs before each test function, so titles and sales added by one test do not reach the next.
    void init()
    {
        loja.abreConta();
        p = loja.produtos();
    }
    void cleanup() { loja.fechaConta(); }

    // The ribbon's "C. Receber" items open the account screen and both
    // listings.
    void itensDoMenu()
    {
        TFormPrincipal w(SessaoDoPrograma());
        // The explicit type on the first pair fixes the element type for the two bare braces after
        // it.
        for (const auto &[item, classe] :
             {std::pair<QString, QString>{"Baixar varios titulos", "TFormCR"},
              {"Listagem de Dup por clientes", "TFormRelPorCli"},
              {"Dup clientes com produtos", "TFormListDupCliProd"}}) {
            QString aberta;
            // The handler has to be queued before the click, since the screen runs as a dialog
            // inside that call. If the item opens nothing, the name stays empty and the comparison
            // fails.
            ui::queueHandler([&](QDialog *d) {
                aberta = QString::fromLatin1(d->metaObject()->className());
                d->reject();
            });
            QVERIFY2(w.ClicaItem(item), qPrintable(item));
            QCOMPARE(aberta, classe);
        }
    }

    // From 03/03/26: the title of 01/03 counts in the balance, prints no line.
    void porClienteLinhaALinha()
    {
        conta();
        loja.naTela<TFormRelPorCli>("TFormRelPorCli", [&](TFormRelPorCli *f) {
            QCOMPARE(f->windowTitle(), QString("Listagem por Cliente"));
            QCOMPARE(f->ui->Label1->text(), QString("Listagem por Clientes"));
            QCOMPARE(f->ui->Edit1->text(), QString("0"));
            QCOMPARE(f->ui->MaskEdit1->text(), QString("20/03/25"));
            LojaFinanceiro::digita(f->ui->Edit1, "50");
            f->ui->MaskEdit1->setText("03/03/26");
            QString texto;
            // Set up before the button, because the preview comes up during BitBtn1Click().
            LojaConta::capturaPreview(&texto);
            f->BitBtn1Click();
            // The first balance is 100 brought forward from 01/03 plus the 50 of this line, 150;
            // the payment of 30 then leaves 120. The 70 of 02/03 is settled and adds nothing to
            // the amount brought forward.
            QCOMPARE(texto.split('\n'),
                     cabecalhoPorCliente()
                         << Conta("36", "05/03/26", "05/04/26", "VENDA A PRAZO", "50,00", "0,00", "150,00")
                         << Conta("", "05/03/26", "", "PAGAMENTO DIVERSOS", "0,00", "30,00", "120,00", "DINHEIRO")
                         << QString(105, '='));

            // A start date that is no date: the message, no preview.
            f->ui->MaskEdit1->setText("31/02/26");
            // Queued first, as the answer to the message that opens within the next call.
            ui::queueClick("BitBtn1");
            f->BitBtn1Click();
            QCOMPARE(LojaFinanceiro::mensagens().size(), 1);
        });
    }

    // "0" is the customer coded 0, not everyone.
    void clienteZero()
    {
        conta();
        // The fields left out after the amount take their defaults, so the title has no sale and
        // its first column prints empty.
        loja.titulo({20, "01.000000020", 0, "SEM CADASTRO", "2026-03-06", "2026-03-06", "", 12.5});
        QStringList linhas;
        QString erro;
        // Starts before every title of conta(), so those of customers 50 and 2 would show up if 0
        // meant everyone.
        QVERIFY2(ListagemPorCliente(loja.c(), 0, QDate(2026, 1, 1), &linhas, &erro), qPrintable(erro));
        QCOMPARE(linhas.mid(11),
                 QStringList({Conta("", "06/03/26", "06/03/26", "SEM CADASTRO", "12,50", "0,00", "12,50"),
                              QString(105, '=')}));
        // The header's name stays empty although the title carries "SEM CADASTRO": it is not taken
        // from the title.
        QCOMPARE(linhas.at(4), QString("Cliente:"));
    }

    // A text that is no number in the code closes the screen.
    void codigoQueNaoENumeroFecha()
    {
        loja.naTela<TFormRelPorCli>("TFormRelPorCli", [&](TFormRelPorCli *f) {
            f->ui->Edit1->setFocus();
            LojaFinanceiro::digita(f->ui->Edit1, "x");
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            // Polls while events are processed, so the screen may close after the key press has
            // returned.
            QTRY_VERIFY(!f->isVisible());
        });
    }

    // Sale 35 in two sessions and two terminals: each title lists its own
    // sale's products; a title without a sale, none.
    void produtosLinhaALinha()
    {
        conta();
        // Title 10 points to sale 35 with the pair 2, 2, so only sale 902 is its own. Sales 900
        // and 901 share the number, and 904 does the same to title 11, whose sale is 903; matching
        // by number alone would print their products as well.
        loja.venda(900, 35, 1, 1, {{p[0], 1, 9.99}});
        loja.venda(901, 35, 2, 1, {{p[1], 4, 1.25}});
        loja.venda(902, 35, 2, 2, {{p[2], 2, 3.5}, {p[3], 1.5, 10}});
        loja.venda(903, 36, 2, 1, {{p[1], 1, 50}});
        loja.venda(904, 36, 2, 2, {{p[0], 3, 1}});
        loja.naTela<TFormListDupCliProd>("TFormListDupCliProd", [&](TFormListDupCliProd *f) {
            QCOMPARE(f->windowTitle(), QString("Listagem Produtos por Clientes"));
            QCOMPARE(f->ui->ComboBox1->currentText(), QString("01-DINHEIRO"));
            QVERIFY(f->ui->RadioButton1->isChecked() && f->ui->RadioButton4->isChecked());
            f->ui->MaskEdit1->setText("01/03/26");
            f->ui->MaskEdit2->setText("31/03/26");
            f->ui->ComboBox1->setCurrentIndex(f->ui->ComboBox1->findText("06-A PRAZO"));
            f->ui->RadioButton3->setChecked(true);
            QString texto;
            LojaConta::capturaPreview(&texto);
            f->BitBtn1Click();
            // The 02/03 titles come with customer 2 before customer 50, although the first has the
            // higher ID. Title 13 points to sale 37, which is not among the sales above, and so
            // lists no product. The payment "12" of 05/03 is left out by the type, and the total
            // is 100+80+70+50 = 300.
            QCOMPARE(texto.split('\n'),
                     cabecalhoProdutos("01/03/26", "31/03/26")
                         << Titulo("06.000000010", "50", "VENDA A PRAZO", "01/03/26", "01/04/26", "", "100,00", "0,00")
                         << produto(p[2], "2", "3,50", "7,00") << produto(p[3], "1,5", "10,00", "15,00") << " "
                         << Titulo("06.000000014", "2", "OUTRO CLIENTE", "02/03/26", "02/04/26", "", "80,00", "0,00")
                         << " "
                         << Titulo("06.000000013", "50", "VENDA A PRAZO", "02/03/26", "10/03/26", "10/03/26", "70,00",
                                   "0,00")
                         << " "
                         << Titulo("06.000000011", "50", "VENDA A PRAZO", "05/03/26", "05/04/26", "", "50,00", "0,00")
                         << produto(p[1], "1", "50,00", "50,00") << " " << QString(124, '=')
                         << rodape("300,00", "0,00"));
            QVERIFY(f->ui->BitBtn1->isEnabled());

            // Open ones of customer 50 by due date.
            f->ui->RadioButton1->setChecked(true);
            f->ui->RadioButton5->setChecked(true);
            f->ui->Edit2->setText("50");
            f->ui->MaskEdit1->setText("01/04/26");
            f->ui->MaskEdit2->setText("30/04/26");
            LojaConta::capturaPreview(&texto);
            f->BitBtn1Click();
            const QStringList l = texto.split('\n');
            // Six header lines, then title 10 with two products and a blank line (4), title 11
            // with one product and a blank line (3), and the rule with the totals (2). That puts
            // the second title at index 6+4 = 10. The first listing had 19 lines, so a text left
            // over from it would fail here.
            QCOMPARE(l.size(), 6 + 7 + 2);
            QVERIFY(l.at(6).startsWith("06.000000010"));
            QVERIFY(l.at(10).startsWith("06.000000011"));
            QCOMPARE(l.last(), rodape("150,00", "0,00"));

            // A date that is no date: the message, and the button back.
            f->ui->MaskEdit2->setText("31/04/26");
            ui::queueClick("BitBtn1");
            f->BitBtn1Click();
            QCOMPARE(LojaFinanceiro::mensagens().size(), 1);
            QVERIFY(f->ui->BitBtn1->isEnabled());
        });
    }

    // A type takes its sale titles and complements, never an account entry
    // whose number merely starts with its digits.
    void filtroDeTipo()
    {
        QVERIFY(loja.sql("insert into FORMAPAGA (ID, CD, NOME, BX, DAV) values (12, 12, 'CREDIARIO', 'N', 'N')"));
        loja.titulo({40, "12.000000040", 50, "VENDA A PRAZO", "2026-03-03", "2026-04-03", "", 10});
        loja.titulo({41, "12-0000041", 50, "VENDA A PRAZO", "2026-03-04", "2026-04-03", "", 5});
        // The entry the filter must refuse: it starts with 12 but has neither "." nor "-" after
        // it. Taken in, its 7 would turn the total of 15 into 22.
        loja.titulo({1234, "1234", 50, "PAGAMENTO DIVERSOS", "2026-03-04", "2026-03-04", "", 7});
        loja.titulo({42, "01.000000042", 50, "VENDA", "2026-03-04", "2026-04-03", "", 9});
        FiltroTitulosProdutos filtro;
        filtro.de = "01/03/26";
        filtro.ate = "31/03/26";
        filtro.situacao = SituacaoListagem::Todos;
        QStringList itens;
        QString erro;
        QVERIFY(ItensTiposPagamento(loja.c(), &itens, &erro));
        QCOMPARE(itens.last(), QString("12-CREDIARIO"));
        filtro.tipo = itens.last();
        QStringList linhas;
        QVERIFY2(ListagemTitulosProdutos(loja.c(), filtro, &linhas, &erro), qPrintable(erro));
        QStringList numeros;
        // Past the six header lines, keeps the number column of the title lines. The size test
        // comes first because the separator is a single blank, where at(2) would be out of range;
        // the blank third character drops the totals line.
        for (const QString &l : linhas.mid(6))
            if (l.size() > 14 && l.at(2) != ' ' && !l.startsWith("="))
                numeros << l.left(14).trimmed();
        QCOMPARE(numeros, QStringList({"12.000000040", "12-0000041"}));
        QCOMPARE(linhas.last(), rodape("15,00", "0,00"));
    }
};

// The .moc included below is needed because a class with Q_OBJECT is defined in this .cpp.
MARVETTA_REGISTER_TEST(TestListagens)
#include "tst_listagens.moc"
