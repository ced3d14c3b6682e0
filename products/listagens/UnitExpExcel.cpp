/*
 * Turns a button click into one CSV export: the rows are gathered into Memo1, written to the file
 * and, if the user agrees, shown in the preview. The three export buttons share Exporta and differ
 * only in the ArquivoCsv they pass.
 */
#include "products/listagens/UnitExpExcel.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "platform/files/Paths.h"
#include "ui_UnitExpExcel.h"

#include <QDir>

TFormExpExcel::TFormExpExcel(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormExpExcel), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { Exporta(ArquivoCsv::Produtos); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { Exporta(ArquivoCsv::Fornecedores); });
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] { Exporta(ArquivoCsv::Clientes); });
    connect(ui->BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

TFormExpExcel::~TFormExpExcel()
{
    delete ui;
}

void TFormExpExcel::Exporta(ArquivoCsv qual)
{
    const ExportacaoCsv dados = DadosExportacao(qual);
    // Memo1 outlives the call, so the lines of the previous export are dropped first.
    Memo1.clear();
    ui->ProgressBar1->setValue(0);
    QString erro;
    const bool lido = MontaCsv(m_con, qual, &Memo1, &erro, [this](int p) {
        // The export runs inside the click handler, so the bar is repainted by hand, and only when
        // the figure moves.
        if (p != ui->ProgressBar1->value()) {
            ui->ProgressBar1->setValue(p);
            ui->ProgressBar1->repaint();
        }
    });
    if (!lido) {
        // The rows could not be read: nothing is written.
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    } else if (!GravaCsv(dados.arquivo, Memo1, &erro)) {
        // The detailed cause goes to the log, while the user gets the fixed text.
        qWarning("%s", qPrintable(erro));
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgCsvErroGravar, QStringLiteral("1"), QStringLiteral("NORMAL"));
    } else if (MostraMensagem(QStringLiteral("ATENÇÃO"),
                              kMsgCsvGravado + u'\n' + QDir::toNativeSeparators(files::mapPath(dados.arquivo)) + u'\n'
                                  + kMsgCsvVisualizar, QStringLiteral("2"),
                              QStringLiteral("ALERTA")) == QLatin1String("S")) {
        // Reached only after the file was written and the answer was "S".
        MostraPreview(Memo1);
    }
    ui->ProgressBar1->setValue(0);
}
