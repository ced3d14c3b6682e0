#pragma once
#include <QDialog>
#include <QStringList>

namespace Ui {
class TForm1;
}
namespace devices {
class TACBrGAV;
}
class QTimer;

// "c:\kestrum\Gaveta.INI": drawer model, port and opening command, as the
// drawer screen's lists keep them.
inline const QString kGavetaIni = QStringLiteral("c:\\kestrum\\Gaveta.INI");

const QStringList &ListaPortasGaveta();   // "COM1" ... "COM5", "LPT1" ... "LPT3"
const QStringList &ListaComandosGaveta(); // the commands offered, with their printer makers

// "Abrir Gaveta": sets up and tests the cash drawer; also the sale screen's
// way of opening it (AbreGavetaAutomatica).
class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    Ui::TForm1 *ui;
    QTimer *Timer1; // "Estado", never enabled
    QTimer *Timer2; // automatic opening, 200 ms, single shot
    devices::TACBrGAV *ACBrGAV1;

    void FormCreate();
    void btAbrirClick();
    void btEstadoClick();
    void cbxModeloChange();
    void cbxPortaChange();
    void BitBtn1Click(); // "Retornar"
    void FormClose();
    void Timer2Timer();

    // The six lines FormClose writes.
    QStringList LinhasGaveta() const;

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_fechado = false;
};

// Opens the drawer once with the stored settings: the screen with Edit1 at
// "S" and Timer2 running, shown modally; it closes itself after the try.
void AbreGavetaAutomatica();
