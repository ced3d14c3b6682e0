#include "tests/sale/apoio/BaseVenda.h"
#include "tests/sale/apoio/ApoioVenda.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "sale/entrada/AdicionaItem.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/entrada/UnitGradeVen.h"
#include "sale/fechamento/CupomVenda.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "ui_UnitFatura.h"
#include "ui_UnitGradeVen.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>
#include <QTableWidget>

// Item entry on the sale screen, typed into its real widgets: codes, keys,
// the quantity and price fields, the panels they open and the totals after
// each line.
class TestItensTela : public QObject, TelaVenda {
    Q_OBJECT
    BaseVenda v;
    void tecla(int key) { QTest::keyClick(foco() ? foco() : m_f.get(), Qt::Key(key)); }

    // One line typed: the code, Enter, then Enter on the quantity.
    void vende(const QString &entrada)
    {
        digita(ui()->Edit1, entrada);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
    }

    struct Totais {
        QString bruto, descontos, liquido;
        int itens;
        // Leaving the quantity field after the line was added writes "0"
        // into the empty price; a cancel leaves it empty.
        QString preco = "0";
    };
    void confere(const Totais &t)
    {
        QCOMPARE(m_f->TotalBruto(), t.bruto);
        QCOMPARE(m_f->Descontos(), t.descontos);
        QCOMPARE(m_f->TotalLiquido(), t.liquido);
        QCOMPARE(ui()->Label11->text(), QString("Qtd Itens : %1").arg(t.itens));
        // Ready for the next line.
        QCOMPARE(ui()->Edit1->text(), QString());
        QCOMPARE(ui()->Edit2->text(), QString("1"));
        QVERIFY2(ui()->Edit3->text() == t.preco, qPrintable(QString("step with %1 lines: price \"%2\"").arg(t.itens).arg(ui()->Edit3->text())));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
    }

    // The line with that number.
    ItemVenda linha(int n)
    {
        const ItemVenda *i = VendaAberta().Linha(n);
        if (!i)
            qWarning("line %d not found", n);
        return i ? *i : ItemVenda{};
    }
    QList<int> linhas()
    {
        QList<int> l;
        for (const ItemVenda &i : VendaAberta().itens)
            l << i.linha;
        return l;
    }

private slots:
    void initTestCase() { QCOMPARE(v.criaModelo(), QString()); }
    void init() { v.prepara(); }
    void cleanup()
    {
        m_f.reset();
        v.encerra();
    }

    // A sale typed line by line, with the totals after each step worked out
    // by hand: price table A (VALOR).
    void aSale()
    {
        abre();
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        // 1. A plain item: sugar 5,49.
        vende("000001");
        confere({"5,49", "0,00", "5,49", 1});
        QCOMPARE(linha(1).nome, AjustaTexto("AÇÚCAR CRISTAL 1KG ", 39));
        QCOMPARE(linha(1).semDesconto, 5.49);
        QCOMPARE(linha(1).unidade, QString("UN"));
        // 2. A quantity first: 3 x beans 8,99 = 26,97.
        vende("3*3");
        confere({"32,46", "0,00", "32,46", 2});
        QCOMPARE(linha(2).codigo, QString("000003"));
        QCOMPARE(linha(2).quantidade, 3.0);
        // 3. Detergent 2,49, on promotion at 1,99 from 3 on: 2 at the normal price.
        vende("2*000015");
        confere({"37,44", "0,00", "37,44", 3});
        // 4. 3 of it reach the promotion: 3 x 1,99 = 5,97; the line keeps 2,49
        // (7,47 in the gross) and its 1,50 off is a discount.
        vende("3*000015");
        confere({"44,91", "1,50", "43,41", 4});
        QCOMPARE(linha(4).valor, 2.49);
        QCOMPARE(qRound(linha(4).promocao * 100), 199);
        QCOMPARE(linha(4).limite, 3);
        // 5. A grid product: T-shirt 30,00, size M in white from the grid.
        ui::queueHandler([](QDialog *d) {
            auto *g = qobject_cast<TFormGradeVen *>(d);
            QVERIFY(g);
            QCOMPARE(g->ui->Label1->text(), QString("000019"));
            QTableWidget *t = g->ui->StringGrid1;
            const QPoint p = t->visualRect(t->model()->index(1, 2)).center();
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
        });
        vende("000019");
        confere({"74,91", "1,50", "73,41", 5});
        QCOMPARE(linha(5).nome, AjustaTexto("CAMISETA BÁSICA ALGODÃO M BRANCA", 39));
        QCOMPARE(linha(5).gcol, 2);
        QCOMPARE(linha(5).grow, 1);
        // 6. A kit at its own price, 21,90.
        vende("/CAFE01");
        confere({"96,81", "1,50", "95,31", 6});
        QCOMPARE(linha(6).codigo, QString("/CAFE01"));
        QCOMPARE(linha(6).unidade, QString());
        // 7. Service order 1, added at once: parts 18,00 + 2 x 1,50, services
        // 45,00 + 25,00 = 91,00.
        digita(ui()->Edit1, "\\1");
        confere({"187,81", "1,50", "186,31", 7});
        QCOMPARE(linha(7).nome, QString("Ordem de Serviço N.\\1"));
        QCOMPARE(linha(7).quantidade, 1.0);
        QCOMPARE(linha(7).valor, 0.0);
        QCOMPARE(v.logon->TotalLinha(linha(7).codigo, linha(7).quantidade, linha(7).valor), 91.0);
        // 8. A return of milk, signed by a supervisor: -5,29.
        BaseVenda::assinatura("MASTER");
        digita(ui()->Edit1, "DEV#000007");
        ativa();
        QCOMPARE(ui()->Edit1->text(), QString("DEV#000007"));
        QCOMPARE(ui()->Edit3->text(), QString("5,29"));
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        confere({"182,52", "1,50", "181,02", 8});
        QCOMPARE(linha(8).valor, -5.29);
        QCOMPARE(linha(8).semDesconto, 0.0);
        QCOMPARE(MascaraAcesso, 3839);
        // 9. F4: the price is confirmed; rice 27,90 sold at 25,00.
        tecla(Qt::Key_F4);
        QVERIFY(ui()->CheckBox2->isChecked());
        digita(ui()->Edit1, "000002");
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit3));
        QCOMPARE(ui()->Edit3->text(), QString("27,90"));
        digita(ui()->Edit3, "25");
        confere({"210,42", "4,40", "206,02", 9, ""});
        // 10. F5: line 2 (the beans) cancelled with a supervisor's signature.
        BaseVenda::assinatura("MASTER");
        tecla(Qt::Key_F5);
        ativa();
        QVERIFY(ui()->Panel4->isVisible());
        QVERIFY(!ui()->Edit2->isEnabled());
        digita(ui()->Edit16, "2");
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->BitBtn7));
        ui()->BitBtn7->click();
        QVERIFY(!ui()->Panel4->isVisible());
        QVERIFY(ui()->Edit2->isEnabled());
        confere({"183,45", "4,40", "179,05", 8, ""});
        QCOMPARE(linhas(), QList<int>({1, 3, 4, 5, 6, 7, 8, 9}));
        // 11. The next line takes the next number.
        tecla(Qt::Key_F4);
        QVERIFY(!ui()->CheckBox2->isChecked());
        vende("000001");
        confere({"188,94", "4,40", "184,54", 9});
        QCOMPARE(linhas(), QList<int>({1, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(VendaAberta().seqItem, 10);
        // The receipt on screen shows every line.
        const QString recibo = ui()->RichEdit2->toPlainText();
        QVERIFY(recibo.contains("010\tAÇÚCAR CRISTAL 1KG"));
        QVERIFY(recibo.contains("007\tOrdem de Serviço N.\\1"));
        QVERIFY(!recibo.contains("002\t"));
        QVERIFY(BaseVenda::mensagens().isEmpty());
    }
    void automaticSale()
    {
        abre();
        tecla(Qt::Key_F9);
        QVERIFY(ui()->CheckBox1->isChecked());
        // A scanned barcode is sold at once, and so is a quantity before it.
        digita(ui()->Edit1, "7891000000123");
        confere({"10,00", "0,00", "10,00", 1});
        digita(ui()->Edit1, "4*7891000000123");
        confere({"50,00", "0,00", "50,00", 2});
        QCOMPARE(linha(2).quantidade, 4.0);
        // Enter on the quantity with nothing entered goes back to the code.
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        // A kit waits on the quantity; Enter sells it.
        digita(ui()->Edit1, "/CAFE01");
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        confere({"71,90", "0,00", "71,90", 3});
        // A product sold by weight waits for its weight (no scale here), then
        // its price is confirmed: 1,25 kg x 16,90.
        digita(ui()->Edit1, "000011");
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QVERIFY(ui()->CheckBox3->isChecked());
        QCOMPARE(ui()->Edit2->text(), QString("0"));
        digita(ui()->Edit2, "1,25");
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit3));
        QCOMPARE(ui()->Edit2->text(), QString("1,25"));
        QTest::keyClick(ui()->Edit3, Qt::Key_Return);
        confere({"93,03", "0,00", "93,03", 4, ""});
        tecla(Qt::Key_F9);
        QVERIFY(!ui()->CheckBox1->isChecked());
    }

    void scaleLabel()
    {
        v.empresa("S", "2");
        abre();
        // 45,60 at 9,12 a kilo: 5 kg, sold at once.
        digita(ui()->Edit1, "2001230045607");
        confere({"45,60", "0,00", "45,60", 1});
        QCOMPARE(linha(1).quantidade, 5.0);
        QCOMPARE(linha(1).codigo, QString("001230"));
    }

    // A weighed product (QUEIJO MINAS KG, no scale set up) starts at 0 for
    // the scale, unless its quantity came with the code.
    void weighedProductQuantity_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("quantidade");
        QTest::newRow("code alone") << "001230" << "0";
        QTest::newRow("quantity first") << "2,5*001230" << "2,5";
    }
    void weighedProductQuantity()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, quantidade);
        abre();
        digita(ui()->Edit1, entrada);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QVERIFY(ui()->CheckBox3->isChecked());
        QCOMPARE(ui()->Edit2->text(), quantidade);
        // Enter takes it as typed, and the price field's Enter adds the line.
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QTest::keyClick(ui()->Edit3, Qt::Key_Return);
        if (quantidade != "0")
            QCOMPARE(linha(1).quantidade, regional::toDoubleDef(quantidade, 0));
    }

    void quantityAndPriceFields()
    {
        abre();
        // "V": to the price; leaving the quantity makes it 1.
        digita(ui()->Edit1, "000123");
        digita(ui()->Edit2, "v");
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit3));
        QCOMPARE(ui()->Edit2->text(), QString("1"));
        // A typed "." stays: the thousands separator.
        digita(ui()->Edit3, "1.007,5", false);
        QCOMPARE(ui()->Edit3->text(), QString("1.007,5"));
        // F10: 15 % off 10,00.
        ui()->Edit3->setText("10,00");
        tecla(Qt::Key_F10);
        QVERIFY(ui()->Panel36->isVisible());
        QCOMPARE(ui()->Label26->text(), QString("Valor R$ 10,00"));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit8));
        digita(ui()->Edit8, "15");
        QVERIFY(!ui()->Panel36->isVisible());
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit3));
        QCOMPARE(ui()->Edit3->text(), QString("8,50"));
        // A percentage that is no number changes nothing.
        tecla(Qt::Key_F10);
        digita(ui()->Edit8, "x");
        QCOMPARE(ui()->Edit3->text(), QString("8,50"));
        QTest::keyClick(ui()->Edit3, Qt::Key_Return);
        confere({"10,00", "1,50", "8,50", 1, ""});
        // Leaving the quantity with more than 99999 units.
        ui()->Edit1->setText("000123");
        ui::queueClick("BitBtn1");
        digita(ui()->Edit2, "100000", false);
        ui()->Edit3->setFocus();
        ativa();
        QCOMPARE(ui()->Edit2->text(), QString("1"));
        QCOMPARE(BaseVenda::mensagens(), QStringList{kMsgSaidaIncorreta + "100000"});
    }

    void percentLockedWithThePrice()
    {
        MascaraAcesso = 3839 | 256;
        abre();
        QVERIFY(!ui()->Edit3->isEnabled());
        tecla(Qt::Key_F10);
        QVERIFY(!ui()->Panel36->isVisible());
    }

    // "V" with the price locked adds the line at once, of one, and says nothing.
    void vWithThePriceLocked()
    {
        MascaraAcesso = 3839 | 256;
        abre();
        QVERIFY(!ui()->Edit3->isEnabled());
        digita(ui()->Edit1, "000123");
        digita(ui()->Edit2, "V");
        ativa();
        QVERIFY(BaseVenda::mensagens().isEmpty());
        QCOMPARE(linhas(), QList<int>{1});
        QCOMPARE(linha(1).quantidade, 1.0);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
    }

    // "Sair" pressed on a sale with lines, and the sale kept: "Não" on the
    // question (or Enter on it, as it opens on "Não"), or a signature
    // refused. The cursor is back in the code field, so the scanner's next
    // code sells instead of pressing "Sair" again.
    void scansAfterStayingInTheSale_data()
    {
        QTest::addColumn<int>("mascara");
        QTest::addColumn<QString>("resposta"); // "Não", "Enter" on the question; "recusa": no signature
        QTest::newRow("Não") << 3839 << "Não";
        QTest::newRow("Enter on the question") << 3839 << "Enter";
        QTest::newRow("signature cancelled") << 1 << "recusa";
    }
    void scansAfterStayingInTheSale()
    {
        QFETCH(int, mascara);
        QFETCH(QString, resposta);
        MascaraAcesso = mascara;
        abre();
        vende("000001");
        QCOMPARE(linhas(), QList<int>{1});
        if (resposta == "Não") {
            ui::queueClick("BitBtn2");
        } else if (resposta == "Enter") {
            ui::queueHandler([](QDialog *d) {
                QApplication::setActiveWindow(d);
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
            });
        } else {
            BaseVenda::assinatura("-");
            ui::queueClick("BitBtn1"); // "Usuario não autorizado"
        }
        // Clicked with the mouse, the button takes the cursor.
        QTest::mouseClick(ui()->SpeedButton3, Qt::LeftButton);
        QVERIFY(m_f->isVisible());
        ativa();
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        // The scanner types into whatever holds the cursor.
        ui::clearShownLog();
        QTest::keyClicks(foco(), "000001");
        QTest::keyClick(foco(), Qt::Key_Return);
        QTest::keyClick(foco(), Qt::Key_Return);
        QCOMPARE(BaseVenda::mensagens(), QStringList());
        QCOMPARE(linhas(), (QList<int>{1, 2}));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
    }

    // The grid-cell picker from the keyboard: Enter on a title cell picks
    // nothing, the arrows reach a cell and Enter picks it as a double click
    // does; the line is sold in that cell.
    void gridCellPickedWithEnter()
    {
        abre();
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            auto *g = qobject_cast<TFormGradeVen *>(d);
            QVERIFY(g);
            visto = true;
            QTableWidget *t = g->ui->StringGrid1;
            QApplication::setActiveWindow(g);
            t->setFocus();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t));
            t->setCurrentCell(0, 1);
            QTest::keyClick(t, Qt::Key_Return);
            QVERIFY(!g->Escolha());
            QCOMPARE(g->result(), int(QDialog::Rejected));
            QTest::keyClick(t, Qt::Key_Down);
            QTest::keyClick(t, Qt::Key_Right);
            QCOMPARE(t->currentRow(), 1);
            QCOMPARE(t->currentColumn(), 2);
            QTest::keyClick(t, Qt::Key_Enter);
            QCOMPARE(g->result(), int(QDialog::Accepted));
            QVERIFY(g->Escolha());
            QCOMPARE(g->Escolha()->gcol, 2);
            QCOMPARE(g->Escolha()->grow, 1);
        });
        vende("000019");
        QVERIFY(visto);
        QCOMPARE(linhas(), QList<int>{1});
        QCOMPARE(linha(1).gcol, 2);
        QCOMPARE(linha(1).grow, 1);
        QCOMPARE(linha(1).nome, AjustaTexto("CAMISETA BÁSICA ALGODÃO M BRANCA", 39));
    }

    void soldByTheBox_data()
    {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("arredondada");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("6 m2: 3 boxes of 2,5") << "6" << "7,5"
                                             << "Caixa contendo 2,500m2              \n\rQuant Solicitada 6,000m2\n\r"
                                                "Arredondado para 3 Caixa";
        QTest::newRow("5 m2: 2 boxes exactly") << "5" << "5"
                                              << "Caixa contendo 2,500m2              \n\rQuant Solicitada 5,000m2\n\r"
                                                 "Arredondado para 2 Caixa";
    }
    void soldByTheBox()
    {
        QFETCH(QString, quantidade);
        QFETCH(QString, arredondada);
        QFETCH(QString, mensagem);
        QVERIFY(v.principal("update PRODUTOS set CAIXA = 2.5 where CODIGO = '000008'"));
        abre();
        tecla(Qt::Key_F4);
        digita(ui()->Edit1, "000008");
        ui::queueClick("BitBtn1");
        // Enter goes on to the price: leaving the quantity rounds it.
        digita(ui()->Edit2, quantidade);
        QCOMPARE(ui()->Edit2->text(), arredondada);
        QCOMPARE(BaseVenda::mensagens(), QStringList{mensagem});
        ativa();
        QTest::keyClick(ui()->Edit3, Qt::Key_Return);
        QCOMPARE(linha(1).quantidade, regional::toDouble(arredondada));
        // The field left empty for the next line is not the box's.
        QCOMPARE(ui()->Edit2->text(), QString("1"));
        QCOMPARE(BaseVenda::mensagens().size(), 1);
    }

    // The demo's water sold by the box of 12 at 1,99 each: 5 asked is one
    // box, 12 units, 23,88, whichever way the quantity was typed.
    void boxQuantityOnEveryPath_data()
    {
        QTest::addColumn<QString>("codigo");     // typed in the code field, then Enter
        QTest::addColumn<QString>("quantidade"); // typed in the quantity field ("" none)
        QTest::addColumn<int>("tecla");          // that ends the quantity
        QTest::addColumn<bool>("automatica");    // automatic sale (F9) on
        QTest::addColumn<double>("vendida");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("pedida"); // the quantity the box names ("" no box)
        QTest::newRow("5*8, Enter on the quantity") << "5*8" << "" << int(Qt::Key_Return) << false << 12.0 << "23,88"
                                                   << "5,000";
        QTest::newRow("5*8, automatic sale") << "5*8" << "" << 0 << true << 12.0 << "23,88" << "5,000";
        QTest::newRow("8, 5 and Enter") << "8" << "5" << int(Qt::Key_Return) << false << 12.0 << "23,88" << "5,000";
        QTest::newRow("8, 5 and Tab, Enter on the price") << "8" << "5" << int(Qt::Key_Tab) << false << 12.0
                                                         << "23,88" << "5,000";
        QTest::newRow("13*8: two boxes") << "13*8" << "" << int(Qt::Key_Return) << false << 24.0 << "47,76"
                                        << "13,000";
        QTest::newRow("24*8: whole boxes, nothing to say") << "24*8" << "" << int(Qt::Key_Return) << false << 24.0
                                                          << "47,76" << "";
    }
    void boxQuantityOnEveryPath()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, quantidade);
        QFETCH(int, tecla);
        QFETCH(bool, automatica);
        QFETCH(double, vendida);
        QFETCH(QString, total);
        QFETCH(QString, pedida);
        abre();
        if (automatica)
            QTest::keyClick(foco(), Qt::Key_F9);
        QCOMPARE(ui()->CheckBox1->isChecked(), automatica);
        if (!pedida.isEmpty())
            ui::queueClick("BitBtn1");
        digita(ui()->Edit1, codigo);
        if (!quantidade.isEmpty())
            digita(ui()->Edit2, quantidade, false);
        if (tecla) {
            ativa();
            QTest::keyClick(foco(), Qt::Key(tecla));
        }
        if (tecla == Qt::Key_Tab) {
            // Leaving the field rounded it; the price takes the Enter.
            QCOMPARE(ui()->Edit2->text(), QString("12"));
            ativa();
            QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit3));
            QTest::keyClick(foco(), Qt::Key_Return);
        }
        QCOMPARE(linhas(), QList<int>{1});
        QCOMPARE(linha(1).quantidade, vendida);
        QCOMPARE(m_f->TotalLiquido(), total);
        // Said once, with what was asked and the boxes it makes.
        QCOMPARE(BaseVenda::mensagens(),
                 pedida.isEmpty() ? QStringList()
                                  : QStringList{QString("Caixa contendo 12,000m2              \n\rQuant Solicitada %1m2"
                                                        "\n\rArredondado para %2 Caixa")
                                                    .arg(pedida)
                                                    .arg(qRound(vendida / 12))});
        QCOMPARE(ui()->Edit2->text(), QString("1"));
    }

    void addRefusals_data()
    {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("preco"); // empty: the table price
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<double>("vendida"); // 0: nothing added
        QTest::addColumn<QString>("campo");  // where the cursor is afterwards
        QTest::newRow("quantity 0: back to the code") << "0" << "" << "" << 0.0 << "Edit1";
        QTest::newRow("quantity 0,0") << "0,0" << "" << kMsgInformeQuantidade << 0.0 << "Edit2";
        QTest::newRow("quantity 99999999") << "99999999" << "" << kMsgErroQuantidade + "99999999" << 0.0 << "Edit2";
        QTest::newRow("quantity 100000") << "100000" << "" << kMsgErroQuantidade + "100000" << 0.0 << "Edit2";
        QTest::newRow("99999,5 rounds above") << "99999,5" << "" << kMsgErroQuantidade + "99999,5" << 0.0 << "Edit2";
        QTest::newRow("99999,4 rounds to 99999") << "99999,4" << "" << "" << 99999.4 << "Edit1";
        // A barcode read into the quantity is no quantity, nor is a figure
        // past any double's reach or below 0.
        QTest::newRow("an EAN-13 in the quantity") << "7891000315507" << "" << kMsgErroQuantidade + "7891000315507"
                                                   << 0.0 << "Edit2";
        QTest::newRow("quantity 1e308") << "1e308" << "" << kMsgErroQuantidade + "1E308" << 0.0 << "Edit2";
        QTest::newRow("quantity -5") << "-5" << "" << kMsgErroQuantidade + "-5" << 0.0 << "Edit2";
        // A quantity that is no number is refused by name, as too large a one.
        QTest::newRow("quantity ABC: refused") << "ABC" << "" << kMsgErroQuantidade + "ABC" << 0.0 << "Edit2";
        // Left for the price (F4): said on leaving, the field back at 1.
        QTest::newRow("quantity ABC, on to the price") << "ABC" << "10" << kMsgSaidaIncorreta + "ABC" << 1.0
                                                       << "Edit1";
        QTest::newRow("price with two commas: asked") << "1" << "1,2,3" << "" << 0.0 << "Edit9";
        QTest::newRow("price 0: asked") << "1" << "0" << "" << 0.0 << "Edit9";
        QTest::newRow("price -: asked") << "1" << "-" << "" << 0.0 << "Edit9";
        const QString longo(40000, QChar('9'));
        QTest::newRow("price of 40,000 letters: asked") << "1" << QString(40000, QChar('A')) << "" << 0.0 << "Edit9";
        QTest::newRow("price of 40,000 digits: no number, asked") << "1" << longo << "" << 0.0 << "Edit9";
        // A price no shop charges, or below 0, is refused by the field's name;
        // the cursor stays on it.
        QTest::newRow("price 10.000.000") << "1" << "10.000.000"
                                          << "Valor Unitário: '10.000.000' passa do maior valor aceito (9.999.999,99)"
                                          << 0.0 << "Edit3";
        QTest::newRow("price with a third decimal") << "1" << "7,505"
                                                    << "Valor Unitário: '7,505' passa das casas decimais aceitas (2)"
                                                    << 0.0 << "Edit3";
        QTest::newRow("price -5") << "1" << "-5" << "Valor Unitário: '-5' não pode ser negativo" << 0.0 << "Edit3";
        // The message repeats a long entry cut, not whole.
        QTest::newRow("quantity of 40,000 nines") << longo << "" << kMsgErroQuantidade + "99999999999999999999..."
                                                  << 0.0 << "Edit2";
        QTest::newRow("quantity of 40,000 letters, on to the price")
            << QString(40000, QChar('A')) << "10" << kMsgSaidaIncorreta + "AAAAAAAAAAAAAAAAAAAA..." << 1.0 << "Edit1";
    }
    void addRefusals()
    {
        QFETCH(QString, quantidade);
        QFETCH(QString, preco);
        QFETCH(QString, mensagem);
        QFETCH(double, vendida);
        QFETCH(QString, campo);
        // A long paste is put in at once, as pasting does, not key by key.
        const auto poe = [&](QLineEdit *campo, const QString &texto) {
            if (texto.size() <= 100)
                return digita(campo, texto);
            campo->setFocus();
            campo->setText(texto);
            QTest::keyClick(campo, Qt::Key_Return);
        };
        abre();
        if (!preco.isEmpty())
            tecla(Qt::Key_F4);
        digita(ui()->Edit1, "000123");
        if (!mensagem.isEmpty())
            ui::queueClick("BitBtn1");
        poe(ui()->Edit2, quantidade);
        if (!preco.isEmpty())
            poe(ui()->Edit3, preco);
        ativa();
        QCOMPARE(BaseVenda::mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(LinhasNaVenda(), vendida > 0 ? 1 : 0);
        if (vendida > 0)
            QCOMPARE(linha(1).quantidade, vendida);
        QCOMPARE(foco()->objectName(), campo);
        QCOMPARE(ui()->Panel38->isVisible(), campo == "Edit9");
        QCOMPARE(m_f->TotalLiquido(), vendida > 0 ? FormataValor("0.00", 1, vendida * 10) : QString("0,00"));
    }

    void priceAskedWhenThereIsNone()
    {
        abre();
        ui::queueClick("BitBtn1");
        digita(ui()->Edit1, "000125");
        ativa();
        QCOMPARE(BaseVenda::mensagens(), QStringList{kMsgFaltaValor});
        QCOMPARE(ui()->Edit3->text(), QString("0"));
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QVERIFY(ui()->Panel38->isVisible());
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit9));
        // Still nothing: asked again.
        digita(ui()->Edit9, "0");
        QVERIFY(ui()->Panel38->isVisible());
        QCOMPARE(LinhasNaVenda(), 0);
        // No price: refused by name, the prompt kept.
        for (const QString &preco : {QString("10.000.000"), QString("-3")}) {
            ui::clearShownLog();
            ui::queueClick("BitBtn1");
            digita(ui()->Edit9, preco);
            QCOMPARE(BaseVenda::mensagens(),
                     QStringList{preco == "-3" ? QString("Valor Unitário: '-3' não pode ser negativo")
                                               : QString("Valor Unitário: '10.000.000' passa do maior valor aceito "
                                                         "(9.999.999,99)")});
            QVERIFY(ui()->Panel38->isVisible());
            QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit9));
            QCOMPARE(LinhasNaVenda(), 0);
        }
        digita(ui()->Edit9, "12,5");
        QVERIFY(!ui()->Panel38->isVisible());
        QCOMPARE(ui()->Edit9->text(), QString("12,50"));
        confere({"12,50", "0,00", "12,50", 1});
        QCOMPARE(linha(1).valor, 12.5);
    }

    void stockCheck_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("vendido");
        QTest::newRow("entries 5, exits 3: 2 pass") << "2*000123" << true;
        QTest::newRow("3 do not") << "3*000123" << false;
        QTest::newRow("no ledger rows: none") << "000124" << false;
        QTest::newRow("kits are not checked") << "/CAFE01" << true;
        QTest::newRow("returns are not checked") << "DEV#000124" << true;
    }
    void stockCheck()
    {
        QFETCH(QString, entrada);
        QFETCH(bool, vendido);
        v.root->write("c/kestrum/tamsa/cupom.ini", "S\r\nS\r\nM\r\nV\r\nS\r\n15\r\nN\r\nN\r\n1\r\n");
        QVERIFY(v.principal("insert into ESTFIC (CODIGO, DATA, ENTRADA) values ('000123', '2025-03-03', 5)"));
        QVERIFY(v.principal("insert into ESTFIC (CODIGO, DATA, SAIDA) values ('000123', '2025-03-04', 3)"));
        abre();
        if (entrada.startsWith("DEV#"))
            BaseVenda::assinatura("MASTER");
        if (!vendido)
            ui::queueClick("BitBtn1");
        vende(entrada);
        ativa();
        QCOMPARE(LinhasNaVenda(), vendido ? 1 : 0);
        QCOMPARE(BaseVenda::mensagens(), vendido ? QStringList() : QStringList{kMsgSemEstoque});
        QCOMPARE(m_f->Cupom.VerificaEstoque, QString("S"));
        if (!vendido) {
            // The fields are kept for the cashier to change the quantity.
            QCOMPARE(ui()->Edit1->text().isEmpty(), false);
            QCOMPARE(VendaAberta().seqItem, 0);
        }
    }

    void cancelLine_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("assinante");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QList<int>>("restam");
        QTest::addColumn<QString>("liquido");
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("aviso");
        // Lines: 1 sugar 5,49; 2 detergent x3 on promotion 5,97 (7,47 less
        // 1,50); 3 service order 1, 91,00.
        QTest::newRow("line 1") << "1" << "MASTER" << true << QList<int>{2, 3} << "96,97" << "98,47" << "";
        QTest::newRow("no such line") << "9" << "MASTER" << true << QList<int>{1, 2, 3} << "102,46" << "103,96" << "";
        QTest::newRow("not a number") << "x" << "MASTER" << true << QList<int>{1, 2, 3} << "102,46" << "103,96" << "";
        QTest::newRow("not confirmed") << "1" << "MASTER" << false << QList<int>{1, 2, 3} << "102,46" << "103,96"
                                       << "";
        QTest::newRow("signer without the right") << "" << "CAIXA" << false << QList<int>{1, 2, 3} << "102,46"
                                                  << "103,96" << "Não autorizado";
        QTest::newRow("signature cancelled") << "" << "-" << false << QList<int>{1, 2, 3} << "102,46" << "103,96"
                                             << "Não autorizado";
    }
    void cancelLine()
    {
        QFETCH(QString, linha);
        QFETCH(QString, assinante);
        QFETCH(bool, confirma);
        QFETCH(QList<int>, restam);
        QFETCH(QString, liquido);
        QFETCH(QString, bruto);
        QFETCH(QString, aviso);
        abre();
        vende("000001");
        vende("3*000015");
        digita(ui()->Edit1, "\\1");
        QCOMPARE(m_f->TotalLiquido(), QString("102,46"));
        BaseVenda::assinatura(assinante);
        if (!aviso.isEmpty())
            ui::queueClick("BitBtn1");
        QTest::keyClick(ui()->Edit1, Qt::Key_F5);
        ativa();
        QCOMPARE(BaseVenda::mensagens(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        QCOMPARE(ui()->Panel4->isVisible(), aviso.isEmpty());
        if (aviso.isEmpty()) {
            digita(ui()->Edit16, linha);
            (confirma ? ui()->BitBtn7 : ui()->BitBtn8)->click();
            QVERIFY(!ui()->Panel4->isVisible());
        }
        QCOMPARE(linhas(), restam);
        // Promotions and service orders still counted.
        QCOMPARE(m_f->TotalLiquido(), liquido);
        QCOMPARE(m_f->Descontos(), QString("1,50"));
        QCOMPARE(m_f->TotalBruto(), bruto);
        QCOMPARE(ui()->Label11->text(), QString("Qtd Itens : %1").arg(restam.size()));
        QCOMPARE(MascaraAcesso, 3839);
        QVERIFY(ui()->Edit2->isEnabled());
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
    }

    // A promotion is a discount on the screen as on the receipt: the lines
    // are shown at their price and the gross adds them up, "Descontos" holds
    // what the promotions take off and the net is what the receipt charges;
    // the payment screen opened by F3 asks for that net. Macaroni 4,59 is on
    // promotion at 3,99 from 5 on, detergent 2,49 at 1,99 from 3 on (its
    // table B price 2,29, macaroni's 4,29); the kit sells at 21,90.
    // An entry is "quantity*code", with "=price" for a price typed by hand.
    void promotionShownAsADiscount_data()
    {
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<int>("tabela");
        QTest::addColumn<QString>("linhas"); // the amounts of the lines shown, added up
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("descontos");
        QTest::addColumn<QString>("liquido");
        // 5 x 4,59 = 22,95 less 5 x 0,60; 4 x 2,49 = 9,96 less 4 x 0,50.
        QTest::newRow("two promotions reached and a kit")
            << QStringList{"5*000006", "4*000015", "1*/CAFE01"} << 0 << "54,81" << "54,81" << "5,00" << "49,81";
        QTest::newRow("below the promotions' quantities")
            << QStringList{"4*000006", "2*000015", "1*000001"} << 0 << "28,83" << "28,83" << "0,00" << "28,83";
        // 5 x 4,29 = 21,45 less 5 x 0,30; 4 x 2,29 = 9,16 less 4 x 0,30.
        QTest::newRow("table B") << QStringList{"5*000006", "4*000015"} << 1 << "30,61" << "30,61" << "2,70"
                                 << "27,91";
        // Detergent typed at 2,20: shown 8,80, the gross at its table price
        // 9,96, charged 4 x 1,99 = 7,96; sugar 5,49 beside it.
        QTest::newRow("a price typed on a promoted line")
            << QStringList{"1*000001", "4*000015=2,20"} << 0 << "14,29" << "15,45" << "2,00" << "13,45";
    }
    void promotionShownAsADiscount()
    {
        QFETCH(QStringList, entradas);
        QFETCH(int, tabela);
        QFETCH(QString, linhas);
        QFETCH(QString, bruto);
        QFETCH(QString, descontos);
        QFETCH(QString, liquido);
        QVERIFY(v.principal("update PRODUTOS set ATIVAPROM = 'S', VLRPROM = 3.99, QUANTPROM = 5 where CODIGO = '000006'"));
        abre();
        if (tabela == 1)
            ui()->RadioGroup1_1->click();
        for (const QString &e : entradas) {
            const QString item = e.section('=', 0, 0), preco = e.section('=', 1);
            digita(ui()->Edit1, item.section('*', 1));
            QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
            digita(ui()->Edit2, item.section('*', 0, 0), preco.isEmpty());
            if (!preco.isEmpty()) {
                ui()->Edit3->setFocus();
                digita(ui()->Edit3, preco);
            }
        }
        QCOMPARE(LinhasNaVenda(), entradas.size());
        // The on-screen receipt: each line's amount at the end of its detail.
        Centavos mostradas;
        for (const QString &l : ui()->RichEdit2->toPlainText().split('\n'))
            if (l.startsWith('\t'))
                mostradas += Centavos::De(regional::toDoubleDef(l.right(12).trimmed(), 0));
        QCOMPARE(FormataValor("0.00", 1, mostradas.Reais()), linhas);
        QCOMPARE(m_f->TotalBruto(), bruto);
        QCOMPARE(m_f->Descontos(), descontos);
        QCOMPARE(m_f->TotalLiquido(), liquido);
        QCOMPARE(ui()->Label2->text().trimmed(), bruto);
        QCOMPARE(ui()->Label14->text().trimmed(), descontos);
        QCOMPARE(ui()->Label27->text().trimmed(), liquido);

        // The receipt of these lines: the same net, and its discount on the
        // products the same as the screen's.
        DadosCupom d;
        d.itens = m_f->Itens();
        const QStringList cupom = TextoCupomVenda(d);
        const auto linhaDoCupom = [&](const QString &comeco) {
            for (const QString &l : cupom)
                if (l.startsWith(comeco))
                    return l.mid(comeco.size()).trimmed();
            return QString();
        };
        QCOMPARE(linhaDoCupom("Total "), liquido);
        QCOMPARE(linhaDoCupom("Desc. Produtos R$ "), descontos == "0,00" ? QString() : descontos);

        // F3: the payment screen asks for the net, offered in cash.
        QString valor, dinheiro;
        ui::queueHandler([&](QDialog *dlg) {
            auto *p = qobject_cast<TFormVenRapida *>(dlg);
            QVERIFY(p);
            valor = p->ui->Label4->text();
            dinheiro = p->ui->Edit2->text();
            p->SpeedButton4Click();
        });
        QTest::keyClick(ui()->Edit1, Qt::Key_F3);
        QCOMPARE(valor, liquido);
        QCOMPARE(dinheiro, liquido);
        // Left without a sale: the lines and the figures stay.
        QCOMPARE(LinhasNaVenda(), entradas.size());
        QCOMPARE(m_f->TotalBruto(), bruto);
        QCOMPARE(m_f->Descontos(), descontos);
        QCOMPARE(m_f->TotalLiquido(), liquido);
    }

    void cancelKeepsThePriceLock()
    {
        MascaraAcesso = 3839 | 256;
        abre();
        vende("000001");
        BaseVenda::assinatura("MASTER");
        tecla(Qt::Key_F5);
        ativa();
        digita(ui()->Edit16, "1");
        ui()->BitBtn7->click();
        QCOMPARE(LinhasNaVenda(), 0);
        QVERIFY(!ui()->Edit3->isEnabled());
        QVERIFY(!ui()->SpeedButton59->isEnabled());
        QCOMPARE(MascaraAcesso, 3839 | 256);
    }

    void unregisteredProduct()
    {
        abre();
        ui::queueClick("BitBtn1");
        digita(ui()->Edit1, "999999");
        ativa();
        QCOMPARE(BaseVenda::mensagens(), QStringList{kMsgProdutoNaoLocalizado});
        QVERIFY(ui()->Panel11->isVisible());
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit5));
        QCOMPARE(ui()->Edit6->text(), QString("0"));
        digita(ui()->Edit5, "PARAFUSO 3/8");
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit6));
        digita(ui()->Edit6, "3,5");
        QCOMPARE(ui()->Edit6->text(), QString("3,5"));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->BitBtn4));
        ui()->BitBtn4->click();
        QVERIFY(!ui()->Panel11->isVisible());
        QCOMPARE(ui()->Label18->text(), QString("PARAFUSO 3/8"));
        QCOMPARE(ui()->Edit3->text(), QString("3,5"));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        digita(ui()->Edit2, "2");
        confere({"7,00", "0,00", "7,00", 1});
        QCOMPARE(linha(1).codigo, QString("999999"));
        QCOMPARE(linha(1).nome, AjustaTexto("PARAFUSO 3/8", 39));
        QCOMPARE(linha(1).semDesconto, 0.0);
    }

    void nameSearchList()
    {
        abre();
        // The list comes up when the typing pauses...
        QTest::keyClicks(ui()->Edit1, "arr");
        QVERIFY(!ui()->Panel14->isVisible());
        QTRY_VERIFY(ui()->Panel14->isVisible());
        QCOMPARE(m_f->CDSBusca.RecordCount(), 2);
        // ...and Enter takes the cursor into it.
        QTest::keyClick(ui()->Edit1, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->DBGrid4));
        QTest::keyClick(ui()->DBGrid4, Qt::Key_Down);
        QTest::keyClick(ui()->DBGrid4, Qt::Key_Return);
        QCOMPARE(ui()->Edit1->text(), QString("000006"));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        QVERIFY(!ui()->Panel14->isVisible());
        QTest::keyClick(ui()->Edit1, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
        QCOMPARE(ui()->Label18->text(), QString("MACARRÃO ESPAGUETE 500G "));
        QCOMPARE(ui()->Edit3->text(), QString("4,59"));
        // Typed quickly and confirmed at once, a name still offers its list.
        QTest::keyClick(ui()->Edit2, Qt::Key_Return);
        QTest::keyClicks(ui()->Edit1, "QUEIJO");
        QTest::keyClick(ui()->Edit1, Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->DBGrid4));
        QVERIFY(ui()->Panel14->isVisible());
        // Leaving for another field hides it.
        ui()->Cliente->setFocus();
        QVERIFY(!ui()->Panel14->isVisible());
    }

    // Esc closes what lies over the fields and leaves the sale as it was.
    void escClosesPanels_data()
    {
        QTest::addColumn<QString>("painel");
        QTest::newRow("name list, from the code field") << "lista";
        QTest::newRow("name list, from the list") << "listaGrade";
        QTest::newRow("name list, code field emptied") << "listaVazia";
        QTest::newRow("price prompt") << "preco";
        QTest::newRow("price lookup") << "consulta";
    }
    void escClosesPanels()
    {
        QFETCH(QString, painel);
        abre();
        QWidget *aberto = nullptr;
        QWidget *volta = ui()->Edit1;
        if (painel.startsWith("lista")) {
            QTest::keyClicks(ui()->Edit1, "arr");
            QTRY_VERIFY(ui()->Panel14->isVisible());
            aberto = ui()->Panel14;
            if (painel == "listaGrade") {
                QTest::keyClick(ui()->Edit1, Qt::Key_Return);
                QCOMPARE(foco(), static_cast<QWidget *>(ui()->DBGrid4));
                QTest::keyClick(ui()->DBGrid4, Qt::Key_Escape);
            } else if (painel == "listaVazia") {
                ui()->Edit1->selectAll();
                QTest::keyClick(ui()->Edit1, Qt::Key_Backspace);
            } else {
                QTest::keyClick(ui()->Edit1, Qt::Key_Escape);
            }
            QCOMPARE(ui()->Edit1->text(), painel == "listaVazia" ? QString() : QString("ARR"));
        } else if (painel == "preco") {
            ui::queueClick("BitBtn1");
            digita(ui()->Edit1, "000125");
            ativa();
            QTest::keyClick(ui()->Edit2, Qt::Key_Return);
            QVERIFY(ui()->Panel38->isVisible());
            aberto = ui()->Panel38;
            volta = ui()->Edit2;
            QTest::keyClick(ui()->Edit9, Qt::Key_Escape);
            QCOMPARE(ui()->Edit1->text(), QString("000125"));
        } else {
            ui()->SpeedButton13->click();
            QVERIFY(ui()->Panel6->isVisible());
            aberto = ui()->Panel6;
            QTest::keyClicks(ui()->Edit7, "arr");
            QTest::keyClick(ui()->Edit7, Qt::Key_Escape);
        }
        QVERIFY(!aberto->isVisible());
        QCOMPARE(foco(), volta);
        QVERIFY(m_f->isVisible());
        QCOMPARE(LinhasNaVenda(), 0);
    }

    void productSearch_data()
    {
        QTest::addColumn<bool>("registrado");
        QTest::addColumn<int>("caixa");
        QTest::newRow("picker chooses") << true << 1;
        QTest::newRow("no picker") << false << 1;
        QTest::newRow("cash closed") << true << 0;
    }
    void productSearch()
    {
        QFETCH(bool, registrado);
        QFETCH(int, caixa);
        QVERIFY(v.logon->ConLocal.ExecuteDirect(QString("update CONTCAIXA set CAIXA = %1").arg(caixa)));
        if (registrado)
            RegistraTela("TFormLcPro", AbreTelaEmFn([](const QString &) { return QString("000123"); }));
        abre();
        ui()->Edit1->setText("LIXO");
        if (caixa == 0)
            ui::queueClick("BitBtn1");
        tecla(Qt::Key_F12);
        ativa();
        if (registrado && caixa) {
            QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit2));
            QCOMPARE(ui()->Edit1->text(), QString("000123"));
            QCOMPARE(ui()->Edit3->text(), QString("10,00"));
        } else {
            QCOMPARE(ui()->Edit1->text(), QString());
        }
        QCOMPARE(BaseVenda::mensagens(), caixa ? QStringList() : QStringList{kMsgCaixaFechado});
    }

    void cashClosed()
    {
        QVERIFY(v.logon->ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 0"));
        abre();
        QCOMPARE(Logon->Valores.caixa, 0);
        ui::queueClick("BitBtn1");
        digita(ui()->Edit1, "000123");
        ativa();
        QCOMPARE(BaseVenda::mensagens(), QStringList{kMsgCaixaFechado});
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        QCOMPARE(ui()->Edit1->text(), QString("000123"));
        QCOMPARE(ui()->Edit3->text(), QString());
        // Leaving an empty code field is no entry.
        ui()->Edit1->clear();
        ui()->Cliente->setFocus();
        QCOMPARE(BaseVenda::mensagens().size(), 1);
    }

    // The stock option is the one the settings file holds when the sale
    // starts: changed during a sale, it counts from the next one.
    void stockCheckFromTheSaleStart()
    {
        const QByteArray com = "S\r\nS\r\nM\r\nV\r\nS\r\n15\r\nN\r\nN\r\n1\r\n";
        const QByteArray sem = "S\r\nS\r\nM\r\nV\r\nN\r\n15\r\nN\r\nN\r\n1\r\n";
        v.root->write("c/kestrum/tamsa/cupom.ini", sem);
        QVERIFY(v.principal("insert into ESTFIC (CODIGO, DATA, ENTRADA) values ('000123', '2025-03-03', 1)"));
        abre();
        vende("000123");
        v.root->write("c/kestrum/tamsa/cupom.ini", com);
        vende("3*000123"); // more than in stock, sold: the sale began without the check
        QCOMPARE(LinhasNaVenda(), 2);
        QCOMPARE(m_f->Cupom.VerificaEstoque, QString("N"));
        while (LinhasNaVenda() != 0)
            VendaAberta().CancelaLinha(VendaAberta().itens.first().linha);
        m_f->AtualizaTotais();
        ui::queueClick("BitBtn1");
        vende("3*000123"); // a new sale: checked, refused
        ativa();
        QCOMPARE(LinhasNaVenda(), 0);
        QCOMPARE(BaseVenda::mensagens(), QStringList{kMsgSemEstoque});
        QCOMPARE(m_f->Cupom.VerificaEstoque, QString("S"));
    }

    // What a scanned item costs the database: its product read once (by
    // barcode or by code) and its stock summed once, whatever line it is.
    void statementsPerItem()
    {
        v.root->write("c/kestrum/tamsa/cupom.ini", "S\r\nS\r\nM\r\nV\r\nS\r\n15\r\nN\r\nN\r\n1\r\n");
        QVERIFY(v.principal("insert into ESTFIC (CODIGO, DATA, ENTRADA) values ('000123', '2025-03-03', 500)"));
        abre();
        tecla(Qt::Key_F9); // automatic sale: the scan sells
        db::Connection &banco = v.logon->Conecta;
        for (const char *lido : {"7891000000123", "000123", "7891000000123"}) {
            const qint64 antes = banco.Comandos();
            const int linhas = LinhasNaVenda();
            digita(ui()->Edit1, lido);
            if (foco() == static_cast<QWidget *>(ui()->Edit2))
                QTest::keyClick(ui()->Edit2, Qt::Key_Return);
            QCOMPARE(LinhasNaVenda(), linhas + 1);
            QVERIFY2(banco.Comandos() - antes == 2, qPrintable(QString("%1: %2 statements").arg(lido).arg(banco.Comandos() - antes)));
        }
    }

    // The receipt on the screen grows by the line added; what it shows is
    // what drawing it whole shows, and the totals are those of all lines.
    void receiptGrowsLineByLine()
    {
        abre();
        for (const char *codigo : {"000001", "000123", "3*000001", "000123", "2*000001"})
            vende(codigo);
        const QString porPartes = ui()->RichEdit2->toPlainText();
        QCOMPARE(porPartes.count("000001"), 3);
        const TotaisVenda aPartes = m_f->Totais();
        m_f->BtCupomClick();
        QCOMPARE(ui()->RichEdit2->toPlainText(), porPartes);
        const TotaisVenda inteiro = CalculaTotais(VendaAberta().itens, &v.logon->Conecta);
        QCOMPARE(aPartes.liquido, inteiro.liquido);
        QCOMPARE(aPartes.bruto, inteiro.bruto);
        // A line cancelled and another added: the receipt is drawn again.
        QVERIFY(VendaAberta().CancelaLinha(2));
        m_f->AtualizaTotais();
        vende("000123");
        const QString depois = ui()->RichEdit2->toPlainText();
        m_f->BtCupomClick();
        QCOMPARE(ui()->RichEdit2->toPlainText(), depois);
        QCOMPARE(m_f->Totais().liquido, CalculaTotais(VendaAberta().itens, &v.logon->Conecta).liquido);
    }

    // A code longer than the code column's 14 characters (after "DEV#" for a
    // return) is no line: the screen says what it refused and shows no
    // product's name for it, the previous line's least of all.
    void longCodeIsRefusedBySaying_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::newRow("15 digits") << "123456789012345";
        QTest::newRow("return code of 300") << "DEV#" + QString(300, '1');
    }
    void longCodeIsRefusedBySaying()
    {
        QFETCH(QString, entrada);
        QCOMPARE(MensagemCodigoLongo("123456789012345"), kMsgCodigoLongo + "123456789012345");
        QCOMPARE(MensagemCodigoLongo(QString(300, '1')), kMsgCodigoLongo + QString(30, '1') + "...");
        abre();
        vende("000001");
        QCOMPARE(linhas(), QList<int>{1});
        ui::queueClick("BitBtn1");
        digita(ui()->Edit1, entrada);
        ativa();
        QCOMPARE(BaseVenda::mensagens(), QStringList{MensagemCodigoLongo(entrada)});
        QCOMPARE(linhas(), QList<int>{1});
        QCOMPARE(ui()->Edit1->text(), QString());
        QVERIFY2(!ui()->Label18->text().contains("ACUCAR") && !ui()->Label18->text().contains("AÇÚCAR"),
                 qPrintable(ui()->Label18->text()));
        QCOMPARE(foco(), static_cast<QWidget *>(ui()->Edit1));
        // 14 characters are still a code.
        ui()->Edit2->setText("1");
        vende("000001");
        QCOMPARE(linhas(), QList<int>({1, 2}));
    }

    // The product look-up meeting a database error shows the database's
    // words, not "not found" with its offer to sell the product unregistered.
    void lookupErrorIsShown()
    {
        abre();
        // The product table out of reach: its columns renamed away.
        QVERIFY(v.principal("alter table PRODUTOS alter column CODBARRA to CODBARRA_X"));
        digita(ui()->Edit1, "7891000000123");
        ativa();
        const QStringList avisos = BaseVenda::mensagens();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos.first() != kMsgProdutoNaoLocalizado && avisos.first().contains("CODBARRA"),
                 qPrintable(avisos.first()));
        QVERIFY(!ui()->Panel11->isVisible());
        QCOMPARE(LinhasNaVenda(), 0);
    }

    void badInputLeavesTheSaleAlone_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QStringList>("respostas");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("unknown code") << "999999" << "" << QStringList{"BitBtn2"} << kMsgProdutoNaoLocalizado;
        QTest::newRow("code with a quote") << "00'1" << "" << QStringList{"BitBtn2"} << kMsgProdutoNaoLocalizado;
        QTest::newRow("service order that does not exist") << "\\77" << "" << QStringList{"BitBtn1"}
                                                            << kMsgOrdemNaoLocalizada;
        QTest::newRow("quantity 0") << "000123" << "0,0" << QStringList{"BitBtn1"} << kMsgInformeQuantidade;
        QTest::newRow("quantity 99999999") << "000123" << "99999999" << QStringList{"BitBtn1"}
                                           << kMsgErroQuantidade + "99999999";
    }
    void badInputLeavesTheSaleAlone()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, quantidade);
        QFETCH(QStringList, respostas);
        QFETCH(QString, aviso);
        abre();
        vende("000001");
        for (const QString &r : respostas)
            ui::queueClick(r);
        digita(ui()->Edit1, entrada);
        if (!quantidade.isEmpty())
            digita(ui()->Edit2, quantidade);
        ativa();
        QCOMPARE(BaseVenda::mensagens(), QStringList{aviso});
        QCOMPARE(linhas(), QList<int>{1});
        QCOMPARE(m_f->TotalLiquido(), QString("5,49"));
        QCOMPARE(m_f->TotalBruto(), QString("5,49"));
        // The next line goes in as usual.
        ui()->Edit2->setText("1");
        vende("000001");
        QCOMPARE(m_f->TotalLiquido(), QString("10,98"));
        QCOMPARE(linhas(), QList<int>({1, 2}));
    }
};

MARVETTA_REGISTER_TEST(TestItensTela)
#include "tst_itens.moc"
