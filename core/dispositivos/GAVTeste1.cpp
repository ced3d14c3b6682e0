/*
 * Lets the user choose the cash drawer's model, port and command, and opens it through ACBrGAV1.
 * FormCreate loads the choice from six file lines and applies it to the component, model before
 * port; done saves it through FormClose once per showing. AbreGavetaAutomatica uses the same
 * dialog unattended: it marks Edit1 with "S" and starts Timer2, whose timeout opens the drawer and
 * closes the screen.
 */
#include "core/dispositivos/GAVTeste1.h"

#include "core/nucleo/uMensagem.h"
#include "platform/devices/Gaveta.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "ui_GAVTeste1.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

namespace {

// Selects the position a line holds when it is a whole number the list has
// (or -1, no selection, where the list allows a typed text).
void seleciona(QComboBox *lista, const files::LinesFile &f, int linha)
{
    bool ok = false;
    const int pos = regional::toInt(f.line(linha).trimmed(), &ok);
    // In a list of 8 entries "7" picks the last one and "8" is refused; a refused line leaves the
    // earlier selection.
    if (!ok || pos < -1 || pos >= lista->count() || (pos == -1 && !lista->isEditable()))
        return;
    lista->setCurrentIndex(pos);
}

} // namespace

// The file stores positions in this list, so its order matters to saved settings.
const QStringList &ListaPortasGaveta()
{
    static const QStringList l = {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                                  QStringLiteral("COM4"), QStringLiteral("COM5"), QStringLiteral("LPT1"),
                                  QStringLiteral("LPT2"), QStringLiteral("LPT3")};
    return l;
}

const QStringList &ListaComandosGaveta()
{
    static const QStringList l = {QStringLiteral("#027,#112,#048,#050 | Zantus"),
                                  QStringLiteral("#027,p,#000,#050,#200 | Schalter"),
                                  QStringLiteral("#027,p,0,#050,#200 | Mecaf"),
                                  QStringLiteral("#027,v,#140 | Bematech"), QStringLiteral("#254 | Daruma")};
    return l;
}

TForm1::TForm1(QWidget *parent)
    : QDialog(parent), ui(new Ui::TForm1), Timer1(new QTimer(this)), Timer2(new QTimer(this)),
      ACBrGAV1(new devices::TACBrGAV(this))
{
    ui->setupUi(this);
    setFixedSize(size());
    // A hidden flag rather than an input: "S" makes btAbrirClick close the screen after its
    // attempt.
    ui->Edit1->hide();
    ui->btAbrir->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    Timer1->setInterval(100);
    Timer2->setInterval(200);
    Timer2->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TForm1::btEstadoClick);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(ui->btAbrir, &QPushButton::clicked, this, &TForm1::btAbrirClick);
    connect(ui->btEstado, &QPushButton::clicked, this, &TForm1::btEstadoClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    // The person's choices only; the screen's own changes do not re-apply.
    connect(ui->cbxModelo, &QComboBox::activated, this, &TForm1::cbxModeloChange);
    connect(ui->cbxPorta, &QComboBox::activated, this, &TForm1::cbxPortaChange);
    // Covers a port typed by hand. The box must stay editable in the form, since lineEdit() is
    // null otherwise.
    connect(ui->cbxPorta->lineEdit(), &QLineEdit::textEdited, this, &TForm1::cbxPortaChange);
    FormCreate();
}

TForm1::~TForm1()
{
    delete ui;
}

void TForm1::FormCreate()
{
    for (int m = 0; m < devices::kQuantidadeModelosGaveta; ++m)
        ui->cbxModelo->addItem(devices::NomeModeloGaveta(m));
    ui->cbxPorta->addItems(ListaPortasGaveta());
    ui->cbxComando->addItems(ListaComandosGaveta());
    ui->cbxModelo->setCurrentIndex(devices::gavSerialGerbo);
    const files::LinesFile f = files::LinesFile::open(kGavetaIni);
    if (f.exists()) {
        seleciona(ui->cbxModelo, f, 0);
        seleciona(ui->cbxPorta, f, 1);
        seleciona(ui->cbxComando, f, 4);
        // A command typed by hand is kept in line 5 only; without it the
        // drawer would have nothing to send.
        if (ui->cbxComando->currentIndex() < 0)
            ui->cbxComando->setEditText(f.line(5));
    }
    // Applying the model overwrites the port box with the component's own port, so the stored port
    // text is put back only afterwards and then applied by cbxPortaChange. In the other order the
    // saved port would be lost.
    cbxModeloChange();
    if (f.exists())
        ui->cbxPorta->setEditText(f.line(3));
    cbxPortaChange();
}

void TForm1::cbxModeloChange()
{
    ACBrGAV1->Desativar();
    ACBrGAV1->setModelo(ui->cbxModelo->currentIndex());
    // Shows the model the component reports, which need not be the one asked for.
    ui->cbxModelo->setCurrentIndex(ACBrGAV1->Modelo());
    ui->cbxPorta->setEditText(ACBrGAV1->Porta());
}

void TForm1::cbxPortaChange()
{
    // With this model the port box is ignored and the component keeps its own port.
    if (ACBrGAV1->Modelo() == devices::gavImpressoraECF)
        return;
    ACBrGAV1->Desativar();
    ACBrGAV1->setPorta(ui->cbxPorta->currentText());
}

void TForm1::btAbrirClick()
{
    // Disabled so that it cannot be pressed again while the attempt runs.
    ui->btAbrir->setEnabled(false);
    ACBrGAV1->setStrComando(ui->cbxComando->currentText());
    QString erro;
    const bool aberta = ACBrGAV1->AbreGaveta(&erro);
    ui->btAbrir->setEnabled(true);
    if (!aberta)
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    // Applies after a failure too, once its message has been dismissed, so an automatic opening
    // never leaves the screen waiting.
    if (ui->Edit1->text() == QLatin1String("S"))
        close();
}

void TForm1::btEstadoClick()
{
}

void TForm1::BitBtn1Click()
{
    close();
}

void TForm1::Timer2Timer()
{
    Timer2->stop();
    btAbrirClick();
    close();
}

QStringList TForm1::LinhasGaveta() const
{
    const QString porta = ui->cbxPorta->currentText();
    const QString comando = ui->cbxComando->currentText();
    return {QString::number(ui->cbxModelo->currentIndex()),
            QString::number(ListaPortasGaveta().indexOf(porta)),
            ui->cbxModelo->currentText(),
            porta,
            QString::number(ListaComandosGaveta().indexOf(comando)),
            comando};
}

void TForm1::FormClose()
{
    // Reached on every way of closing, so the choices are saved even when the drawer was not
    // opened.
    files::LinesFile f = files::LinesFile::open(kGavetaIni);
    f.setLines(LinhasGaveta());
    f.save(); // a failure is ignored: the drawer still opened or not
    ACBrGAV1->Desativar();
}

void TForm1::showEvent(QShowEvent *event)
{
    m_fechado = false;
    QDialog::showEvent(event);
}

void TForm1::done(int r)
{
    // Keeps a second call to done from saving and releasing the drawer again; showEvent resets the
    // flag for the next showing.
    if (!m_fechado) {
        m_fechado = true;
        // An automatic opening still pending must not fire after the screen has closed.
        Timer2->stop();
        FormClose();
    }
    QDialog::done(r);
}

void AbreGavetaAutomatica()
{
    auto *f = new TForm1(QApplication::activeWindow());
    f->ui->Edit1->setText(QStringLiteral("S"));
    // Started before the modal call because that call blocks; the timeout, 200 ms later, is
    // delivered while the dialog is up.
    f->Timer2->start();
    ui::showModal(f);
    delete f;
}
