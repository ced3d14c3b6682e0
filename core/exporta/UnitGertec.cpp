/*
 * Exports products with a price to the price checker's text file, one key|name|price| line each.
 * BitBtn1Click runs the fixed query, picks barcode or product code as the key from the radio
 * buttons, and lets LinhaGertec build each line or return an empty text for a product to leave
 * out. The lines are collected first and saved together at the end; only a successful save is
 * confirmed.
 */
#include "core/exporta/UnitGertec.h"

#include "platform/db/Query.h"
#include "core/nucleo/uMensagem.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "ui_UnitGertec.h"

#include <QStyle>

QString LinhaGertec(const QString &chave, const QString &nome, double valor)
{
    // The zero test is made on the formatted text, so a price of 0,004, which the query lets
    // through, shows as 0,00 and is left out too. The comparison depends on the decimal comma
    // formatFloat gives.
    const QString preco = regional::formatFloat(u"0.00", valor).trimmed();
    if (chave.isEmpty() || preco == QLatin1String("0,00"))
        return {};
    // Key 789, name CAFE and price 12.5 give "789|CAFE|12,50|", with a bar after the last field as
    // well.
    return chave + QLatin1Char('|') + nome + QLatin1Char('|') + preco + QLatin1Char('|');
}

TFormGertec::TFormGertec(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormGertec), m_con(con)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1, ui->SpeedButton1);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    // Product code or barcode: this starting choice makes CODIGO the key until the second button
    // is checked.
    ui->RadioButton1->setChecked(true);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormGertec::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormGertec::BitBtn2Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormGertec::SpeedButton1Click);
}

TFormGertec::~TFormGertec()
{
    delete ui;
}

void TFormGertec::BitBtn1Click()
{
    db::Query q(&m_con);
    q.SQL().Add(kSqlGertec);
    if (!q.Open()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), q.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    const QString campoChave = ui->RadioButton2->isChecked() ? QStringLiteral("CODBARRA") : QStringLiteral("CODIGO");
    QStringList linhas;
    const int total = q.RecordCount();
    for (q.First(); !q.Eof(); q.Next()) {
        // Key and name are trimmed here because LinhaGertec does not do it; a key of blanks
        // becomes empty, so with the barcode chosen a product without one is left out.
        const QString linha = LinhaGertec(q.FieldByName(campoChave).AsString().trimmed(),
                                          q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                                          q.FieldByName(QStringLiteral("VALOR")).AsFloat());
        if (!linha.isEmpty())
            linhas << linha;
        // The division needs at least two rows. With three, record 1 gives 100 / 2 = 50 and record
        // 3 gives 150, held at 100.
        if (total > 1)
            ui->ProgressBar1->setValue(qBound(0, q.RecNo() * 100 / (total - 1), 100));
    }
    q.Close();
    files::LinesFile arquivo = files::LinesFile::open(kPricetab);
    arquivo.setLines(linhas);
    QString erro;
    if (!arquivo.save(&erro)) {
        // No confirmation for a file that was not written.
        MostraMensagem(QStringLiteral("ATENÇÃO"),
                       QStringLiteral("Não foi possível gravar %1\r\n%2").arg(kPricetab, erro), QStringLiteral("1"),
                       QStringLiteral("1"));
        return;
    }
    MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Arquivo gravador - c:\\kestrum\\pricetab.txt"),
                   QStringLiteral("1"), QString());
}

void TFormGertec::BitBtn2Click()
{
    reject();
}

void TFormGertec::SpeedButton1Click()
{
    reject();
}
