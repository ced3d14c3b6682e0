#include "core/admin/UnitSetuprede.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/files/LinesFile.h"
#include "ui_UnitSetuprede.h"

#include <QButtonGroup>
#include <QStyle>

namespace {
const QColor kAzulRede(43, 87, 154);
}

TFormSetupRede::TFormSetupRede(QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormSetupRede), m_papel(new QButtonGroup(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, kAzulRede);
    ui->Image1->setPixmap(figuraCabecalho(ui->Panel1->width(), ui->Panel1->height()));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label1->setFont(titulo);
    ui->Label1->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    ui->Memo1->setStyleSheet(QStringLiteral("background: rgb(211,211,214);"));

    // Ids are the role numbers the file stores; an exclusive group starts
    // with nothing checked, which is how "no role" is told apart.
    m_papel->addButton(ui->RadioButton1, 0);
    m_papel->addButton(ui->RadioButton2, 1);

    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormSetupRede::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormSetupRede::BitBtn2Click);

    FormCreate();
}

TFormSetupRede::~TFormSetupRede()
{
    delete ui;
}

void TFormSetupRede::showEvent(QShowEvent *event)
{
    centralizaCaixa(this);
    ui->Edit1->setFocus();
    QDialog::showEvent(event);
}

void TFormSetupRede::FormCreate()
{
    QString endereco = QStringLiteral("127.0.0.1");
    const files::LinesFile ini = files::LinesFile::open(kSetupRede);
    // Without the file the local address is offered and neither role is checked, so PapelEscolhido
    // gives -1.
    if (ini.exists()) {
        // The address is kept as it was typed, blanks included.
        if (!ini.line(0).trimmed().isEmpty())
            endereco = ini.line(0);
        // Only "1", with or without blanks around it, selects the server; other content, such as
        // "0" or "-1", selects the terminal.
        if (ini.line(1).trimmed() == QLatin1String("1"))
            ui->RadioButton2->setChecked(true);
        else
            ui->RadioButton1->setChecked(true);
    }
    ui->Edit1->setText(endereco);
}

int TFormSetupRede::PapelEscolhido() const
{
    return m_papel->checkedId();
}

void TFormSetupRede::BitBtn1Click()
{
    files::LinesFile ini = files::LinesFile::open(kSetupRede);
    // The role is written even when none is chosen: the line is then "-1", which FormCreate reads
    // as a terminal the next time. With the second button checked it is "1".
    ini.setLines({ui->Edit1->text(), QString::number(PapelEscolhido())});
    QString erro;
    if (!ini.save(&erro)) {
        // Nothing was saved, so the program goes on with the screen open.
        MostraMensagem(QStringLiteral("ATENÇÃO"),
                       QStringLiteral("Não foi possível gravar o arquivo SetupRede.Ini\n") + erro, QStringLiteral("1"),
                       QStringLiteral("1"));
        // Returning before accept leaves the typed address and role on screen for another try.
        return;
    }
    MostraMensagem(QStringLiteral("ATENÇÃO"),
                   QStringLiteral("** IP do Servidor Gravado com sucesso...\n"
                                  "** O sistema precisa ser reiniciado para reconhecer o novo IP"),
                   QStringLiteral("1"), QString());
    accept();
    // The connections are made only at start-up.
    EncerraPrograma();
}

void TFormSetupRede::BitBtn2Click()
{
    reject();
}
