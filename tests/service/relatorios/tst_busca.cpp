// The order search on the real screen: what each type and option lists,
// the captions file written when missing, and the chosen order handed back
// to the caller.
#include "platform/files/LinesFile.h"
#include "service/ordens/OrdensServico.h"
#include "service/relatorios/UnitBuscaServ.h"
#include "tests/service/relatorios/OrdensTeste.h"
#include "ui_UnitBuscaServ.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

class TestBuscaServ : public QObject {
    Q_OBJECT

    LojaOrdens loja;

private slots:
    void init() { loja.abreComOrdens(); }
    void cleanup() { loja.fecha(); }

    // Opening chooses "em Aberto" and lists the open orders (those never
    // given a status too), by customer name, then number.
    void abreEmAberto()
    {
        TFormBuscaServ tela(loja.c());
        QVERIFY(tela.ui->RadioButton1->isChecked());
        QCOMPARE(LojaOrdens::numeros(tela.Lista), QList<int>({16, 15, 11, 7}));
        QCOMPARE(tela.windowTitle(), QString(".: Localizar Serviços :."));
        QCOMPARE(tela.ui->Label1->text(), QString("Pesquisa Serviços"));
    }

    void tipos_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QList<int>>("numeros");
        QTest::newRow("Concluido: exactly status 8") << "RadioButton2" << QList<int>{9, 14, 8, 13, 10, 12};
        QTest::newRow("Todos") << "RadioButton3" << QList<int>{16, 15, 9, 11, 14, 8, 13, 7, 10, 12};
        QTest::newRow("em Aberto again") << "RadioButton1" << QList<int>{16, 15, 11, 7};
    }
    void tipos()
    {
        QFETCH(QString, botao);
        QFETCH(QList<int>, numeros);
        TFormBuscaServ tela(loja.c());
        if (botao == "RadioButton1")
            tela.ui->RadioButton3->setChecked(true);
        tela.findChild<QRadioButton *>(botao)->setChecked(true);
        QCOMPARE(LojaOrdens::numeros(tela.Lista), numeros);
    }

    // Each option replaces the status type; the text as typed (capitals).
    void opcoes_data()
    {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("numeros");
        QTest::newRow("name contains OFICINA") << 0 << "OFICINA" << QList<int>{8, 13, 7, 10, 12};
        QTest::newRow("name contains, lower case typed") << 0 << "oficina do" << QList<int>{7, 10, 12};
        QTest::newRow("name contains, accents typed") << 0 << "OFÍCINA DÔ" << QList<int>{7, 10, 12};
        QTest::newRow("name contains, an accent the name lacks") << 0 << "JOSÉ" << QList<int>{9, 11, 14};
        QTest::newRow("customer 12 only") << 1 << "12" << QList<int>{7, 10, 12};
        QTest::newRow("customer code with letters: none") << 1 << "1A" << QList<int>{};
        QTest::newRow("equipment, whole field") << 2 << "MOTO" << QList<int>{7, 10};
        QTest::newRow("year") << 3 << "2020" << QList<int>{7};
        QTest::newRow("brand") << 4 << "HONDA" << QList<int>{7};
        QTest::newRow("brand, an accent typed") << 4 << "HÔNDA" << QList<int>{7};
        QTest::newRow("mileage") << 5 << "12000" << QList<int>{7};
        QTest::newRow("model, a part finds nothing") << 6 << "CG" << QList<int>{};
        QTest::newRow("a quote in the text") << 0 << "D'AVILA" << QList<int>{};
    }
    void opcoes()
    {
        QFETCH(int, opcao);
        QFETCH(QString, texto);
        QFETCH(QList<int>, numeros);
        TFormBuscaServ tela(loja.c());
        tela.Opcoes().at(opcao)->setChecked(true);
        QTest::keyClicks(tela.ui->Edit1, texto);
        tela.ui->SpeedButton1->click();
        QCOMPARE(LojaOrdens::numeros(tela.Lista), numeros);
    }

    void semOpcaoNadaMuda()
    {
        TFormBuscaServ tela(loja.c());
        tela.ui->Edit1->setText("JOSE");
        tela.ui->SpeedButton1->click();
        QCOMPARE(LojaOrdens::numeros(tela.Lista), QList<int>({16, 15, 11, 7}));
    }

    // The captions: written with the defaults when the file is missing,
    // read from it when it is there.
    void legendas()
    {
        const QString arquivo = loja.root->file("c/kestrum/tamsa/equipamento.ini");
        QFile::remove(arquivo);
        {
            TFormBuscaServ tela(loja.c());
            QCOMPARE(tela.Opcoes().at(2)->text(), QString("Equipamento"));
            QCOMPARE(tela.Opcoes().at(5)->text(), QString("Km/Outros"));
        }
        QCOMPARE(files::LinesFile::open(servico::kArquivoEquipamento).lines(),
                 QStringList({"Equipamento", "Ano", "Marca", "Km/Outros", "Modelo"}));
        loja.root->write("c/kestrum/tamsa/equipamento.ini", "Aparelho\r\nFabricacao\r\n");
        TFormBuscaServ tela(loja.c());
        const QList<QRadioButton *> o = tela.Opcoes();
        QCOMPARE(QStringList({o[0]->text(), o[1]->text(), o[2]->text(), o[3]->text(), o[4]->text(), o[5]->text(),
                              o[6]->text()}),
                 QStringList({"Nome cliente", "Cod. cliente", "Aparelho", "Fabricacao", "Marca", "Km/Outros", "Modelo"}));
    }

    // A text longer than the field it is compared with finds nothing, and
    // the database is not asked (it would refuse the text as too long).
    void textoMaiorQueOCampo_data()
    {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("numeros");
        QTest::newRow("year, 5 characters (4 kept)") << 3 << "20201" << QList<int>{};
        QTest::newRow("year with a blank after it") << 3 << "2020 " << QList<int>{7};
        QTest::newRow("equipment, 21 characters (20 kept)") << 2 << QString(21, 'M') << QList<int>{};
        QTest::newRow("brand, 16 characters (15 kept)") << 4 << "HONDAHONDAHONDAH" << QList<int>{};
        QTest::newRow("mileage, 16 characters (15 kept)") << 5 << QString(16, '1') << QList<int>{};
        QTest::newRow("model, 16 characters (15 kept)") << 6 << QString(16, 'C') << QList<int>{};
        QTest::newRow("name, 41 characters (40 kept)") << 0 << QString(41, 'O') << QList<int>{};
        QTest::newRow("name, 40,000 characters") << 0 << QString(40000, 'O') << QList<int>{};
        QTest::newRow("customer code, 40,000 digits") << 1 << QString(40000, '1') << QList<int>{};
    }
    void textoMaiorQueOCampo()
    {
        QFETCH(int, opcao);
        QFETCH(QString, texto);
        QFETCH(QList<int>, numeros);
        TFormBuscaServ tela(loja.c());
        ui::clearShownLog();
        tela.Opcoes().at(opcao)->setChecked(true);
        tela.ui->Edit1->setText(texto);
        tela.ui->SpeedButton1->click();
        QStringList vistas;
        for (const ui::Shown &s : ui::shownLog())
            vistas << s.text.left(200);
        QCOMPARE(vistas, QStringList());
        QCOMPARE(LojaOrdens::numeros(tela.Lista), numeros);
    }

    // 600 orders more, none with a status: "em Aberto" holds the newest 500
    // (by when they were made), in the list's order, and says the list was
    // cut; a list that was not cut says nothing.
    void listaCortada()
    {
        QVERIFY(loja.sql("execute block as declare i integer = 1; begin while (i <= 600) do begin "
                         "insert into ORDSERVICO (ID, CODIGO) values (100 + :i, 100 + :i); i = i + 1; end end"));
        TFormBuscaServ tela(loja.c());
        const QList<int> lista = LojaOrdens::numeros(tela.Lista);
        QCOMPARE(lista.size(), servico::kLimiteListaOrdens);
        QList<int> esperados;
        for (int n = 201; n <= 700; ++n)
            esperados << n;
        QCOMPARE(lista, esperados);
        auto *aviso = tela.findChild<QLabel *>("LabelLimite");
        QVERIFY(aviso);
        QVERIFY(!aviso->isHidden());
        QCOMPARE(aviso->text(), QString("Lista limitada às 500 ordens mais recentes: filtre para ver as demais."));
        tela.ui->RadioButton2->setChecked(true);
        QCOMPARE(LojaOrdens::numeros(tela.Lista), QList<int>({9, 14, 8, 13, 10, 12}));
        QVERIFY(aviso->isHidden());
        // A narrower search reaches an order the cut list left out.
        tela.Opcoes().at(1)->setChecked(true);
        tela.ui->Edit1->setText("12");
        tela.ui->SpeedButton1->click();
        QCOMPARE(LojaOrdens::numeros(tela.Lista), QList<int>({7, 10, 12}));
        QVERIFY(aviso->isHidden());
    }

    // "Retornar", Enter in the list and a click on the label choose the
    // highlighted order (its row and number); the header's close button
    // chooses nothing.
    void escolha_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<int>("numero"); // the order chosen, 0 for none
        QTest::newRow("Retornar") << "Retornar" << 11;
        QTest::newRow("Enter in the list") << "Enter" << 11;
        QTest::newRow("the label") << "Label2" << 11;
        QTest::newRow("close button: none") << "X" << 0;
    }
    void escolha()
    {
        QFETCH(QString, como);
        QFETCH(int, numero);
        TFormBuscaServ tela(loja.c());
        tela.ui->RadioButton3->setChecked(true); // 16, 15, 9, 11, ...
        tela.ui->DBGrid1->setCurrentIndex(tela.ui->DBGrid1->model()->index(3, 0));
        if (como == "Retornar")
            tela.ui->BitBtn1->click();
        else if (como == "Enter")
            QTest::keyClick(tela.ui->DBGrid1, Qt::Key_Return);
        else if (como == "Label2")
            QTest::mouseClick(tela.ui->Label2, Qt::LeftButton);
        else
            tela.ui->SpeedButton2->click();
        QCOMPARE(tela.result(), como == "X" ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QCOMPARE(tela.NumeroEscolhido(), numero);
        QCOMPARE(tela.Escolha(), numero ? QString::number(numero) : QString());
        const qint64 id = numero ? loja.valor(QString("select ID from ORDSERVICO where CODIGO = %1").arg(numero)).toLongLong() : 0;
        QCOMPARE(tela.OrdemEscolhida(), id);
    }
};

MARVETTA_REGISTER_TEST(TestBuscaServ)
#include "tst_busca.moc"
