// The order print read back from its PDF: from the list of orders to print
// ("N. 00007", the seller's code and name) and from the order screen
// ("N º00007", its technician label, the logo fitted to its box); totals
// against the database's sums, the warranty text and the phone from their
// files; the list showing the open orders again after a print or a search.
#include "core/nucleo/UnitBiblioteca.h"
#include "service/ordens/OrdensServico.h"
#include "service/relatorios/UnitBuscaServ.h"
#include "service/relatorios/UnitImpOrd.h"
#include "service/relatorios/UnitImpServ.h"
#include "tests/service/relatorios/OrdensTeste.h"
#include "ui_UnitBuscaServ.h"
#include "ui_UnitImpServ.h"

#include <algorithm>

#include <QDir>
#include <QLabel>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

namespace {

int conta(const QString &texto, const QString &trecho)
{
    return int(texto.count(trecho));
}

QString soma(LojaOrdens &loja, const QString &tabela, int numero)
{
    const QVariant v = loja.valor(QString("select coalesce(sum(QUANT * VALOR), 0) from %1 where CODIGO = '%2'")
                                      .arg(tabela)
                                      .arg(numero));
    return FormataValor("#0.00", 12, v.toDouble()).trimmed();
}

// The search's "em Aberto" list (9, 14, 8, 13, 10, 12), its third order chosen.
void escolheOrdem8(QDialog *d)
{
    auto *busca = qobject_cast<TFormBuscaServ *>(d);
    QVERIFY(busca);
    busca->ui->RadioButton2->setChecked(true);
    busca->ui->DBGrid1->setCurrentIndex(busca->ui->DBGrid1->model()->index(2, 0));
    busca->ui->BitBtn1->click();
}

} // namespace

class TestImpServ : public QObject {
    Q_OBJECT

    LojaOrdens loja;

    QString imprime(TFormImpServ &tela, const QString &numero)
    {
        tela.ui->Edit1->setText(numero);
        return loja.previa([&] { tela.ui->BitBtn1->click(); });
    }

private slots:
    void init() { loja.abreComOrdens(); }
    void cleanup() { loja.fecha(); }

    void lista()
    {
        TFormImpServ tela(loja.c());
        QCOMPARE(tela.windowTitle(), QString(".: Imprimir Ordem de Serviços :."));
        QVERIFY(tela.ui->RadioButton1->isChecked());
        QCOMPARE(LojaOrdens::numeros(tela.Lista), QList<int>({7, 11, 15, 16}));
        tela.ui->RadioButton2->setChecked(true);
        QCOMPARE(LojaOrdens::numeros(tela.Lista), QList<int>({16, 15, 11, 7}));
        // Moving in the list puts the order's number in "Número".
        tela.ui->DBGrid1->setCurrentIndex(tela.ui->DBGrid1->model()->index(2, 1));
        QCOMPARE(tela.ui->Edit1->text(), QString("11"));
    }

    // Order 7 as the list prints it: every part of the page against the
    // fixture and the sums against the database's.
    void ordem7()
    {
        TFormImpServ tela(loja.c());
        const QString pdf = imprime(tela, "7");
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(conta(pdf, "N. 00007"), 2); // the page and the stub
        QCOMPARE(conta(pdf, "N º"), 0);
        QVERIFY(tem(pdf, "Tecnico.:0003 - CARLOS / Status.:00 - Não Informado"));
        QVERIFY(tem(pdf, "Data da Entrada\\s+02/03/25"));
        QVERIFY(tem(pdf, "Previsão de Entrega\\s+10/03/25"));
        QVERIFY(tem(pdf, "Retirada\\s+12/03/25"));
        QVERIFY(tem(pdf, "Cliente\\s+12\\s+OFICINA DO ZE"));
        QVERIFY(tem(pdf, "Endereço\\s+AV BRASIL, 45"));
        QVERIFY(tem(pdf, "Cidade\\s+SOROCABA\\s+Estado\\s+SP\\s+Telefone\\s+\\(15\\) 99876-5432"));
        QVERIFY(tem(pdf, "Modelo\\s+Marca\\s+Equipamento\\s+Km/Outros"));
        QVERIFY(tem(pdf, "CG 160\\s+HONDA\\s+MOTO\\s+12000"));
        QVERIFY(tem(pdf, "Ano\\s+2020\\s+Obs:\\s+BARULHO NO MOTOR"));
        QVERIFY(tem(pdf, "AUTO CENTER BOA VISTA"));
        QVERIFY(tem(pdf, "CAMPINAS\\s+-\\s+SP"));
        // Services: a continuation line shows only its text.
        QVERIFY(tem(pdf, "RELAÇÃO DOS SERVICOS EXECUTADOS"));
        QVERIFY(tem(pdf, "^\\s*TROCA DE OLEO\\s+35,00\\s+1\\s+35,00\\s*$"));
        QVERIFY(tem(pdf, "^\\s*REVISAO GERAL DO MOTOR\\s*$"));
        QVERIFY(tem(pdf, "^\\s*COM REGULAGEM\\s+120,50\\s+1\\s+120,50\\s*$"));
        // Parts, one of a code no product has.
        QVERIFY(tem(pdf, "RELAÇÃO DOS PRODUTOS/PEÇAS UTILIZADOS"));
        QVERIFY(tem(pdf, "^\\s*000045\\s+PASTILHA DE FREIO\\s+45,90\\s+2\\s+91,80\\s*$"));
        QVERIFY(tem(pdf, "^\\s*999999\\s+5,00\\s+1\\s+5,00\\s*$"));
        const QString servicos = soma(loja, "ORDARQSERV", 7), pecas = soma(loja, "ORDARQPROD", 7);
        const QString geral = FormataValor("#0.00", 12, loja.valor("select (select sum(QUANT * VALOR) from ORDARQSERV "
                                                                   "where CODIGO = '7') + (select sum(QUANT * VALOR) "
                                                                   "from ORDARQPROD where CODIGO = '7') from RDB$DATABASE")
                                                              .toDouble())
                                  .trimmed();
        QCOMPARE(servicos, QString("155,50"));
        QVERIFY(tem(pdf, "Total do Servicos\\s+" + e(servicos) + "\\s*$"));
        QVERIFY(tem(pdf, "Total do Produtos\\s+" + e(pecas) + "\\s*$"));
        QVERIFY(tem(pdf, "Total Geral\\s+" + e(geral) + "\\s*$"));
    }

    void semLinhasSemTecnico()
    {
        TFormImpServ tela(loja.c());
        const QString pdf = imprime(tela, "16");
        QVERIFY(tem(pdf, "Tecnico.:Não Informado.. / Status.:00 - Não Informado"));
        QVERIFY(tem(pdf, "Total do Servicos\\s+0,00\\s*$"));
        QVERIFY(tem(pdf, "Total do Produtos\\s+0,00\\s*$"));
        QVERIFY(tem(pdf, "Total Geral\\s+0,00\\s*$"));
        QVERIFY(tem(pdf, "RELAÇÃO DOS PRODUTOS/PEÇAS UTILIZADOS"));
        // A seller code no seller has; a customer the registry lacks.
        const QString outra = imprime(tela, "15");
        QVERIFY(tem(outra, "Tecnico.:Não Informado.. / Status.:01 - Entrada para serviço"));
        QVERIFY(tem(outra, "Cliente\\s+99\\s+AVULSO"));
    }

    // A concluded order prints too when its number is typed; the list then
    // shows the open orders again, in the order chosen.
    void depoisDaImpressao()
    {
        TFormImpServ tela(loja.c());
        tela.ui->RadioButton2->setChecked(true);
        const QString pdf = imprime(tela, "012");
        QVERIFY(tem(pdf, "N. 00012"));
        QVERIFY(tem(pdf, "Status.:08 - Serviço concluido"));
        QCOMPARE(LojaOrdens::numeros(tela.Lista), QList<int>({16, 15, 11, 7}));
        QVERIFY(tela.ui->BitBtn1->isEnabled());
    }

    void depoisDaBusca()
    {
        TFormImpServ tela(loja.c());
        ui::queueHandler(escolheOrdem8);
        tela.ui->SpeedButton1->click();
        QCOMPARE(tela.ui->Edit1->text(), QString("8"));
        QCOMPARE(LojaOrdens::numeros(tela.Lista), QList<int>({7, 11, 15, 16}));
    }

    // A search closed without a choice leaves "Número" as it was, whatever
    // an earlier search chose.
    void buscaSemEscolha()
    {
        TFormImpServ tela(loja.c());
        ui::queueHandler(escolheOrdem8);
        tela.ui->SpeedButton1->click();
        QCOMPARE(tela.ui->Edit1->text(), QString("8"));
        tela.ui->Edit1->setText("11");
        ui::queueHandler([](QDialog *d) {
            auto *busca = qobject_cast<TFormBuscaServ *>(d);
            QVERIFY(busca);
            busca->ui->SpeedButton2->click();
        });
        tela.ui->SpeedButton1->click();
        QCOMPARE(tela.ui->Edit1->text(), QString("11"));
        QCOMPARE(ui::pendingHandlers(), 0);
    }

    // 600 open orders more: the list holds the newest 500 in number order
    // and says it was cut; an order left out prints by its number.
    void listaCortada()
    {
        QVERIFY(loja.sql("execute block as declare i integer = 1; begin while (i <= 600) do begin "
                         "insert into ORDSERVICO (ID, CODIGO, CLIENTE) values (100 + :i, 100 + :i, 'CLIENTE ' || (1000 - :i)); "
                         "i = i + 1; end end"));
        TFormImpServ tela(loja.c());
        QList<int> esperados;
        for (int n = 201; n <= 700; ++n)
            esperados << n;
        QCOMPARE(LojaOrdens::numeros(tela.Lista), esperados);
        auto *aviso = tela.findChild<QLabel *>("LabelLimite");
        QVERIFY(aviso);
        QVERIFY(!aviso->isHidden());
        QCOMPARE(aviso->text(), QString("Lista limitada às 500 ordens mais recentes: digite o número das demais."));
        // By customer (the newer the order, the lower the name here): the
        // same 500, in name order.
        tela.ui->RadioButton2->setChecked(true);
        std::reverse(esperados.begin(), esperados.end());
        QCOMPARE(LojaOrdens::numeros(tela.Lista), esperados);
        QVERIFY(!aviso->isHidden());
        const QString pdf = imprime(tela, "7");
        QVERIFY(tem(pdf, "N. 00007"));
        QVERIFY(tem(pdf, "Cliente\\s+12\\s+OFICINA DO ZE"));
        // Fewer open orders than the limit: no word of a cut.
        QVERIFY(loja.sql("update ORDSERVICO set STATUS = '8' where ID > 100"));
        tela.AbreLista();
        QCOMPARE(LojaOrdens::numeros(tela.Lista), QList<int>({16, 15, 11, 7}));
        QVERIFY(aviso->isHidden());
    }

    void numeroInvalido_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("letters") << "abc" << "0" << "";
        QTest::newRow("empty") << "" << "0" << "";
        QTest::newRow("decimals") << "7,5" << "0" << "";
        QTest::newRow("zero") << "0" << "0" << "";
        QTest::newRow("no such order") << "999" << "999" << "Ordem de Serviço não localizada.";
    }
    void numeroInvalido()
    {
        QFETCH(QString, numero);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        TFormImpServ tela(loja.c());
        ui::clearShownLog();
        if (!mensagem.isEmpty())
            ui::queueClick("BitBtn1");
        tela.ui->Edit1->setText(numero);
        tela.ui->BitBtn1->click();
        QCOMPARE(tela.ui->Edit1->text(), campo);
        QStringList vistos;
        for (const ui::Shown &s : ui::shownLog())
            vistos << s.text;
        QCOMPARE(vistos, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QVERIFY(tela.ui->BitBtn1->isEnabled());
    }
};

class TestImpOrd : public QObject {
    Q_OBJECT

    LojaOrdens loja;

    QString imprimeDaTela(qint64 id, int numero, const QString &tecnico, const QString &nome = "previa.pdf")
    {
        return loja.previa([&] { QVERIFY(servico::ImprimeOrdemDaTela(loja.c(), {id, numero, tecnico})); }, nome);
    }

    // A picture of that size in one colour, named in templogo.ini.
    void logo(const QSize &tamanho)
    {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(QColor(220, 0, 0));
        QDir().mkpath(loja.root->file("c/kestrum/tamsa/imagens"));
        QVERIFY(img.save(loja.root->file("c/kestrum/tamsa/imagens/logo.png")));
        loja.root->write("c/kestrum/tamsa/templogo.ini", "C:\\Kestrum\\Tamsa\\imagens\\logo.png\r\n");
    }

    // The red area of the first page rendered at 96 dpi (the layout's pixels).
    QRect areaVermelha(const QString &pdf)
    {
        const QString png = loja.root->file("pagina");
        QProcess p;
        p.start("pdftoppm", {"-r", "96", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, png});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return {};
        const QImage img(png + ".png");
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                    r = r.united(QRect(x, y, 1, 1));
            }
        return r;
    }

private slots:
    void init() { loja.abreComOrdens(); }
    void cleanup() { loja.fecha(); }

    void daTela()
    {
        const QString pdf = imprimeDaTela(1, 7, "CARLOS");
        QCOMPARE(conta(pdf, "N º00007"), 2);
        QCOMPARE(conta(pdf, "N. 0"), 0);
        QVERIFY(tem(pdf, "Tecnico.:CARLOS / Status.:00 - Não Informado"));
        QVERIFY(tem(pdf, "Total do Servicos\\s+" + e(soma(loja, "ORDARQSERV", 7)) + "\\s*$"));
        // The list item just chosen on the screen prints as the label shows it.
        QVERIFY(tem(imprimeDaTela(1, 7, "0005 - BETO"), "Tecnico.:0005 - BETO / "));
        // No label given: the seller's name.
        QVERIFY(tem(imprimeDaTela(1, 7, ""), "Tecnico.:CARLOS / "));
    }

    // The logo, read from the path in templogo.ini, prints fitted to its box
    // of 145 x 85 and never enlarged.
    void logo_data()
    {
        QTest::addColumn<QSize>("imagem");
        QTest::addColumn<QSize>("impressa");
        QTest::newRow("290x100") << QSize(290, 100) << QSize(145, 50);
        QTest::newRow("100x170") << QSize(100, 170) << QSize(50, 85);
        QTest::newRow("100x50") << QSize(100, 50) << QSize(100, 50);
    }
    void logo()
    {
        QFETCH(QSize, imagem);
        QFETCH(QSize, impressa);
        logo(imagem);
        const QString nome = "logo.pdf";
        QVERIFY(!imprimeDaTela(1, 7, "CARLOS", nome).isEmpty());
        const QRect r = areaVermelha(loja.root->file(nome));
        QVERIFY2(qAbs(r.width() - impressa.width()) <= 1 && qAbs(r.height() - impressa.height()) <= 1,
                 qPrintable(QString("%1x%2").arg(r.width()).arg(r.height())));
        // At the top left of the page, inside the margins.
        QVERIFY(qAbs(r.left() - 30) <= 1 && qAbs(r.top() - 30) <= 1);
    }

    // The list's print has no logo; a picture that cannot be read leaves
    // the box empty.
    void semLogo()
    {
        logo(QSize(290, 100));
        TFormImpServ tela(loja.c());
        tela.ui->Edit1->setText("7");
        QVERIFY(!loja.previa([&] { tela.ui->BitBtn1->click(); }, "lista.pdf").isEmpty());
        QVERIFY(areaVermelha(loja.root->file("lista.pdf")).isEmpty());
        loja.root->write("c/kestrum/tamsa/imagens/logo.png", "nada");
        QVERIFY(!imprimeDaTela(1, 7, "CARLOS", "quebrado.pdf").isEmpty());
        QVERIFY(areaVermelha(loja.root->file("quebrado.pdf")).isEmpty());
    }

    // The stub's warranty: the first four lines of Garantia.txt, fewer when
    // shorter, none for an empty file, the built-in three without one.
    void garantia_data()
    {
        QTest::addColumn<int>("linhas"); // -1: no file
        QTest::newRow("six lines") << 6;
        QTest::newRow("two lines") << 2;
        QTest::newRow("empty file") << 0;
        QTest::newRow("no file") << -1;
    }
    void garantia()
    {
        QFETCH(int, linhas);
        const QString arquivo = loja.root->file("c/kestrum/tamsa/garantia.txt");
        QFile::remove(arquivo);
        if (linhas >= 0) {
            QByteArray texto;
            for (int i = 1; i <= linhas; ++i)
                texto += QString("GARANTIA DE 90 DIAS, LINHA %1\r\n").arg(i).toLatin1();
            loja.root->write("c/kestrum/tamsa/garantia.txt", texto);
        }
        const QString pdf = imprimeDaTela(1, 7, "CARLOS");
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(tem(pdf, QString("GARANTIA DE 90 DIAS, LINHA %1\\s*$").arg(i)), i <= qMin(linhas, 4));
        const bool padrao = linhas < 0;
        QCOMPARE(tem(pdf, "A mercadoria só será entregue mediante a apresentação deste"), padrao);
        QCOMPARE(tem(pdf, "dentro do prazo previsto ou no maximo em 30 dias."), padrao);
        QCOMPARE(tem(pdf, "\"M-Mensagem Garantia\""), padrao);
    }

    void telefone()
    {
        // Without telefone.db: "Fone" alone, on the page and on the stub.
        const QString sem = imprimeDaTela(1, 7, "CARLOS");
        QCOMPARE(conta(sem, "Fone"), 2);
        QVERIFY(!tem(sem, "Fone\\s*[(0-9]"));
        loja.root->write("c/kestrum/tamsa/telefone.db", " (19) 3232-0000 \r\n");
        const QString pdf = imprimeDaTela(1, 7, "CARLOS");
        QVERIFY(tem(pdf, "Fone\\(19\\) 3232-0000"));  // the page's header
        QVERIFY(tem(pdf, "Fone\\s+\\(19\\) 3232-0000")); // the stub
        QCOMPARE(conta(pdf, "3232-0000"), 2);
    }

    // The caption of every descriptive field from Equipamento.ini, on the
    // page and on the stub.
    void legendas()
    {
        loja.root->write("c/kestrum/tamsa/equipamento.ini", "Aparelho\r\nFabricacao\r\nFabricante\r\nSerie\r\nVersao\r\n");
        const QString pdf = imprimeDaTela(1, 7, "CARLOS");
        QVERIFY(tem(pdf, "Versao\\s+Fabricante\\s+Aparelho\\s+Serie"));
        QVERIFY(tem(pdf, "Fabricacao\\s+2020"));
        QVERIFY(tem(pdf, "Fabricante\\s+HONDA\\s+Versao\\s+CG 160\\s+Aparelho\\s+MOTO\\s+Serie\\s+12000"));
    }

    // The page the documentation shows.
    void figura()
    {
        logo(QSize(290, 100));
        loja.root->write("c/kestrum/tamsa/telefone.db", "(19) 3232-0000\r\n");
        QVERIFY(!imprimeDaTela(1, 7, "CARLOS", "figura.pdf").isEmpty());
        const QString destino = qEnvironmentVariable("MARVETTA_FIGURA_OS");
        if (destino.isEmpty())
            QSKIP("MARVETTA_FIGURA_OS names where the page's picture goes");
        QProcess p;
        p.start("pdftoppm", {"-r", "80", "-png", "-singlefile", "-f", "1", "-l", "1", loja.root->file("figura.pdf"),
                             destino});
        QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
    }
};

MARVETTA_REGISTER_TEST(TestImpServ)
MARVETTA_REGISTER_TEST(TestImpOrd)
#include "tst_impressao.moc"
