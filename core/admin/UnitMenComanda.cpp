#include "core/admin/UnitMenComanda.h"

#include "core/nucleo/uMensagem.h"
#include "platform/files/LinesFile.h"
#include "platform/ui/Campo.h"
#include "ui_UnitMenComanda.h"

#include <QDir>
#include <QFocusEvent>
#include <QStyle>

TFormMenComanda::TFormMenComanda(QWidget *parent) : QDialog(parent), ui(new Ui::TFormMenComanda)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(420, 330);
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui->Image1->setPixmap(figuraCabecalho(414, 41));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label2->setFont(titulo);
    ui->Label2->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    QFont rotulo(QStringLiteral("Arial"));
    rotulo.setPixelSize(14);
    rotulo.setBold(true);
    ui->Label1->setFont(rotulo);
    // Receipts are printed in a fixed-pitch font, so the text is typed in one.
    QFont texto(QStringLiteral("Courier New"));
    texto.setStyleHint(QFont::Monospace);
    texto.setPixelSize(15);
    ui->Memo2->setFont(texto);
    ui->BitBtn18->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

    // A message box or a menu over the screen does not take the user out of
    // the field.
    ui::Campo::de(ui->Memo2)
        .aoFocar([this] {
            if (!m_dentro)
                Memo2Enter();
        })
        .aoSair([this] {
            if (m_dentro)
                Memo2Exit();
        });
    connect(ui->BitBtn18, &QPushButton::clicked, this, &TFormMenComanda::BitBtn18Click);
}

TFormMenComanda::~TFormMenComanda()
{
    delete ui;
}

void TFormMenComanda::showEvent(QShowEvent *event)
{
    centralizaCaixa(this);
    ui->Memo2->setFocus();
    QDialog::showEvent(event);
}

void TFormMenComanda::Memo2Enter()
{
    m_dentro = true;
    // After a failed save the text on screen is the only copy.
    if (m_pendente)
        return;
    ui->Memo2->clear();
    m_naoLido = false;
    const files::LinesFile f = files::LinesFile::open(kComandaIni);
    if (!f.readError().isEmpty()) {
        m_naoLido = true;
        MostraMensagem(QStringLiteral("ATENÇÃO"),
                       QStringLiteral("Não foi possível ler %1\n%2").arg(QDir::toNativeSeparators(f.path()), f.readError()),
                       QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    ui->Memo2->setPlainText(f.lines().join(QLatin1Char('\n')));
    ui->Memo2->document()->setModified(false);
}

bool TFormMenComanda::Memo2Exit()
{
    m_dentro = false;
    // A file that could not be read is not replaced by the empty field.
    if (m_naoLido && !ui->Memo2->document()->isModified())
        return true;
    const QString texto = ui->Memo2->toPlainText();
    files::LinesFile f = files::LinesFile::open(kComandaIni);
    f.setLines(texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n')));
    QString erro;
    if (!f.save(&erro)) {
        m_pendente = true;
        MostraMensagem(QStringLiteral("ATENÇÃO"),
                       QStringLiteral("Não foi possível gravar %1\n%2").arg(QDir::toNativeSeparators(f.path()), erro),
                       QStringLiteral("1"), QStringLiteral("1"));
        return false;
    }
    m_pendente = false;
    m_naoLido = false;
    ui->Memo2->document()->setModified(false);
    return true;
}

void TFormMenComanda::BitBtn18Click()
{
    // Alt+R leaves the field without a focus change; after a failed save the
    // screen stays so the text is not lost.
    if ((m_dentro || m_pendente) && !Memo2Exit())
        return;
    accept();
}

void TFormMenComanda::done(int r)
{
    // Closed any other way (Esc): the text is kept as on leaving the field.
    if (m_dentro || m_pendente)
        Memo2Exit();
    QDialog::done(r);
}
