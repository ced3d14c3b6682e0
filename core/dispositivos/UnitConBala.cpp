/*
 * Loads the scale's stored settings into seven combo boxes and writes the choices back when the
 * user confirms. The constructor connects the signals and then runs FormCreate, which fills the
 * lists before it selects the stored positions. Valores is the way back from screen to
 * ConfigBalanca, and Button1Click saves what it returns. The dialog ends with accept only after a
 * successful save, so a caller can tell a saved change from a closed box.
 */
#include "core/dispositivos/UnitConBala.h"

#include "core/nucleo/uMensagem.h"
#include "platform/devices/Balanca.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_UnitConBala.h"

TFormConBala::TFormConBala(QWidget *parent) : QDialog(parent), ui(new Ui::TFormConBala)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(420, 420);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1, ui->SpeedButton1);
    QFont aviso = ui->LabelAviso->font();
    aviso.setPixelSize(11);
    ui->LabelAviso->setFont(aviso);
    ui->LabelAviso->setStyleSheet(QStringLiteral("color: #a00000;"));
    ui->LabelAviso->setWordWrap(true);
    ui::EnterAsTab::install(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormConBala::Button1Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormConBala::SpeedButton1Click);
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TFormConBala::mostraAviso);
    FormCreate();
}

TFormConBala::~TFormConBala()
{
    // Frees only the holder of the widget pointers; the widgets are children of the dialog and go
    // with it.
    delete ui;
}

void TFormConBala::FormCreate()
{
    ui->ComboBox1->addItems(ListaModelosBalanca());
    ui->ComboBox2->addItems(ListaPortasBalanca());
    ui->ComboBox3->addItems(ListaBaudBalanca());
    ui->ComboBox4->addItems(ListaDataBitsBalanca());
    ui->ComboBox5->addItems(ListaParidadeBalanca());
    ui->ComboBox6->addItems(ListaStopBitsBalanca());
    ui->ComboBox7->addItems(ListaHandshakeBalanca());
    const ConfigBalanca c = ConfigBalanca::Carrega();
    ui->ComboBox1->setCurrentIndex(c.modelo);
    ui->ComboBox3->setCurrentIndex(c.baud);
    ui->ComboBox4->setCurrentIndex(c.dataBits);
    ui->ComboBox5->setCurrentIndex(c.paridade);
    ui->ComboBox6->setCurrentIndex(c.stopBits);
    ui->ComboBox7->setCurrentIndex(c.handshake);
    // A port typed by hand is shown as it was typed.
    if (c.porta < 0) {
        // Clearing the selection also clears the edit text, so the typed port has to be set after
        // it.
        ui->ComboBox2->setCurrentIndex(-1);
        ui->ComboBox2->setEditText(c.portaTexto);
    } else {
        ui->ComboBox2->setCurrentIndex(c.porta);
    }
    // setCurrentIndex emits nothing when the index stays the same, so the notice is refreshed here
    // whatever the load did.
    mostraAviso();
}

void TFormConBala::mostraAviso()
{
    // A model whose protocol this program does not speak is said so here,
    // rather than accepted as if its weight could be read.
    const QString aviso = devices::AvisoModeloBalanca(ui->ComboBox1->currentIndex());
    ui->LabelAviso->setText(aviso);
    ui->LabelAviso->setVisible(!aviso.isEmpty());
}

ConfigBalanca TFormConBala::Valores() const
{
    ConfigBalanca c;
    c.modelo = ui->ComboBox1->currentIndex();
    c.baud = ui->ComboBox3->currentIndex();
    c.dataBits = ui->ComboBox4->currentIndex();
    c.paridade = ui->ComboBox5->currentIndex();
    c.stopBits = ui->ComboBox6->currentIndex();
    c.handshake = ui->ComboBox7->currentIndex();
    c.portaTexto = ui->ComboBox2->currentText().trimmed();
    // -1 when the trimmed text is not in the list, the same mark FormCreate tests to show a typed
    // port. The match is case sensitive, so a listed name typed in lower case counts as typed by
    // hand.
    c.porta = int(ListaPortasBalanca().indexOf(c.portaTexto));
    return c;
}

void TFormConBala::Button1Click()
{
    QString erro;
    if (!Valores().Grava(&erro)) {
        // The choices stay on the screen; nothing is lost.
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    accept();
}

void TFormConBala::SpeedButton1Click()
{
    reject();
}
