/*
 * Exports products as fixed-width lines to the scale's item file. FormCreate offers the product
 * groups, with "00000" standing for all of them, and BitBtn1Click turns the first five characters
 * of the choice back into the query's filter. Each row goes through LinhaCargaBal, which returns a
 * line, skips the product silently or reports that it does not fit. The file is written once,
 * after all rows are read, and the products that did not fit are listed after the confirmation.
 * The dialog stays open after an export, so another group can be chosen.
 */
#include "core/exporta/UnitCargaBal.h"

#include "platform/db/Query.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Table.h"
#include "core/nucleo/uMensagem.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "ui_UnitCargaBal.h"

#include <QStyle>

// The caller's *linha is written only for Incluido, and a null pointer is accepted when just the
// verdict is wanted.
ItemCarga LinhaCargaBal(const QString &codigo, const QString &nome, double valor, QString *linha)
{
    // The length is judged before the value, so "0000012" is skipped although 12 would fit in six
    // digits.
    if (codigo.trimmed().size() >= 7)
        return ItemCarga::Ignorado;
    bool ok = false;
    const int numero = regional::toInt(codigo, &ok);
    if (!ok)
        return ItemCarga::Ignorado;
    // The widths add up to 5 + 6 + 6 + 3 + 50 + 300 = 370, kTamanhoLinhaCarga; a change to one
    // field must change the constant too. A price of 12,50 becomes 001250, while 10000,00 becomes
    // 1000000, one digit too many, and the 371 characters give NaoCabe.
    const QString texto = QStringLiteral("01030") + regional::formatFloat(u"000000", numero)
                          + regional::formatFloat(u"000000", valor * 100) + QStringLiteral("010")
                          + AjustaTexto(nome, 50) + QString(300, QLatin1Char(' '));
    // A longer field would shift every later position of the line, and the
    // scale would read another price or name.
    if (texto.size() != kTamanhoLinhaCarga)
        return ItemCarga::NaoCabe;
    if (linha)
        *linha = texto;
    return ItemCarga::Incluido;
}

TFormCargaBal::TFormCargaBal(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormCargaBal), m_con(con)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1, ui->SpeedButton1);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormCargaBal::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormCargaBal::BitBtn2Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormCargaBal::SpeedButton1Click);
    FormCreate();
}

TFormCargaBal::~TFormCargaBal()
{
    delete ui;
}

void TFormCargaBal::FormCreate()
{
    // Added before the table is opened, so exporting everything can still be chosen when the
    // groups cannot be read. The code must keep five digits, since BitBtn1Click cuts exactly five
    // characters.
    ui->ComboBox1->addItem(QStringLiteral("00000") + QStringLiteral("  -  TODOS"));
    {
        db::Table t(&m_con, QStringLiteral("TIPOS"));
        t.setOrderBy(QStringLiteral("Codigo"));
        if (t.Open()) {
            for (t.First(); !t.Eof(); t.Next())
                ui->ComboBox1->addItem(regional::formatFloat(u"00000", t.FieldByName(QStringLiteral("CODIGO")).AsFloat())
                                       + QStringLiteral("  -  ") + t.FieldByName(QStringLiteral("NOME")).AsString());
        } else {
            MostraMensagem(QStringLiteral("ATENÇÃO"), t.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        }
    }
    ui->ComboBox1->setCurrentIndex(0);
}

void TFormCargaBal::BitBtn1Click()
{
    const QString grupo = ui->ComboBox1->currentText().left(5);
    db::Query q(&m_con);
    if (grupo != QLatin1String("00000")) {
        q.SQL().Add(QStringLiteral("select * from produtos where produtos.classe = ?"));
        // The group goes in as a parameter for the question mark, not as part of the SQL text.
        q.SQL().Valores({grupo});
    } else {
        q.SQL().Add(QStringLiteral("select * from produtos"));
    }
    if (!q.Open()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), q.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    QStringList linhas, foraDoArquivo;
    const int total = q.RecordCount();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        QString linha;
        switch (LinhaCargaBal(codigo, nome, q.FieldByName(QStringLiteral("VALOR")).AsFloat(), &linha)) {
        case ItemCarga::Incluido:
            linhas << linha;
            break;
        case ItemCarga::NaoCabe:
            // The price is shown with the name so the user can see whether it or the code was too
            // long.
            foraDoArquivo << codigo.trimmed() + QStringLiteral(" - ") + nome.trimmed() + QStringLiteral(" - R$ ")
                                 + regional::formatFloat(u"#,##0.00", q.FieldByName(QStringLiteral("VALOR")).AsFloat());
            break;
        case ItemCarga::Ignorado:
            break;
        }
        // With one row total - 1 is zero, so the bar is left alone. With five rows, record 2 gives
        // 2 * 100 / 4 = 50, and record 5 gives 125, held at 100.
        if (total > 1)
            ui->ProgressBar1->setValue(qBound(0, q.RecNo() * 100 / (total - 1), 100));
    }
    q.Close();
    files::LinesFile arquivo = files::LinesFile::open(kTxtItem);
    arquivo.setLines(linhas);
    QString erro;
    // A failed save ends here, before the confirmation and the list of products left out, which
    // speak of a written file.
    if (!arquivo.save(&erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível gravar %1\r\n%2").arg(kTxtItem, erro),
                       QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Arquivo gravador - c:\\kestrum\\TXTITEM.TXT"),
                   QStringLiteral("1"), QString());
    if (!foraDoArquivo.isEmpty())
        MostraMensagem(QStringLiteral("ATENÇÃO"),
                       QStringLiteral("Produtos que ficaram fora do arquivo, pois o preço (R$ 10.000,00 ou mais) "
                                      "ou o código não cabe no campo da balança:\r\n")
                           + foraDoArquivo.join(QStringLiteral("\r\n")),
                       QStringLiteral("1"), QStringLiteral("1"));
}

void TFormCargaBal::BitBtn2Click()
{
    reject();
}

void TFormCargaBal::SpeedButton1Click()
{
    reject();
}
