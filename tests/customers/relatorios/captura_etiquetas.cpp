// Draws the mailing-label screen and the first page of its labels on the
// demo shop with a few more customers, under Xvfb for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_etiquetas mala-direta.png etiquetas.png
#include "customers/relatorios/RelatoriosQui.h"
#include "customers/relatorios/UnitMalaDir.h"
#include "tests/sale/apoio/LojaCaptura.h"
#include "ui_UnitMalaDir.h"

#include <QApplication>

// Inserts the extra customers, then saves two pictures: the first label page to the second
// argument and the label screen to the first. QApplication has to exist before the forms below are
// built. The exit code is 2 for missing arguments, 1 for a failed step, and otherwise whatever the
// final save returns.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        qCritical("uso: captura_etiquetas tela.png etiquetas.png");
        return 2;
    }
    LojaCaptura loja;
    if (!loja.abre())
        return 1;
    const char *nomes[] = {"ANTONIO PEREIRA", "BEATRIZ COSTA", "CARLOS EDUARDO LIMA", "DANIELA ROCHA",
                           "EDSON MOREIRA",   "FERNANDA ALVES", "GUSTAVO NUNES"};
    // The counter gives each customer distinct data: i = 0 is 9001 at number 100 with CEP
    // 13010-100, and i = 6 is 9007 at number 160 with CEP 13010-106.
    for (int i = 0; i < 7; ++i) {
        const QString sql = QStringLiteral("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP) "
                                           "values (%1, %1, '%2', 'RUA DAS PALMEIRAS, %3', 'CENTRO', 'CAMPINAS', 'SP', "
                                           "'13010-%4')")
                                .arg(9001 + i)
                                .arg(QString::fromLatin1(nomes[i]))
                                .arg(100 + 10 * i)
                                .arg(100 + i);
        if (!loja.logon.Conecta.ExecuteDirect(sql)) {
            qCritical("%s", qPrintable(loja.logon.Conecta.LastError()));
            return 1;
        }
    }
    QVector<Etiqueta> etiquetas;
    QString erro;
    if (!LeEtiquetas(loja.logon.Conecta, FiltroEtiqueta::Todos, 0, &etiquetas, {}, &erro)) {
        qCritical("%s", qPrintable(erro));
        return 1;
    }
    TFormMalDirQui form;
    form.Preenche(etiquetas);
    const report::Documento doc = form.QuickRep1.prepara();
    if (!form.Erro().isEmpty() || !doc.valido() || !doc.imagem(0, 96).save(QString::fromLocal8Bit(argv[2]))) {
        qCritical("etiquetas: %s", qPrintable(form.Erro() + form.QuickRep1.erro()));
        return 1;
    }
    TFormMalaDir f(loja.logon.Conecta);
    // Nothing is printed from this screen, so its state is staged by hand: the second filter, the
    // exit handler that follows a choice, and a full progress bar.
    f.ui->ComboBox1->setCurrentIndex(1);
    f.ComboBox1Exit();
    f.ui->ProgressBar1->setValue(100);
    return LojaCaptura::salva(app, f, QString::fromLocal8Bit(argv[1]));
}
