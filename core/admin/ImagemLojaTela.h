#pragma once
#include "core/admin/ImagemLoja.h"

#include <QColor>
#include <QDialog>
#include <QVector>

namespace Ui {
class TFormImagemLoja;
}

// A line of advice beside the preview, at its height on the screen.
struct AvisoImagemLoja {
    QString texto;
    int y;
    int altura = 22;
    bool quebra = false; // wrapped, from the top of its box
};

// What tells the two picture screens apart: their picture and what they
// show around it.
struct TelaImagemLoja {
    QString classe;            // the screen's name (its object name)
    const ImagemLoja *imagem;  // the file and its limits
    QString cabecalho;         // the header's caption
    int altura;                // the screen's; the preview box and the buttons follow it
    QVector<AvisoImagemLoja> avisos;
    int fonteAvisos;           // pixel size, bold
    QColor fundo;              // behind the preview
    bool fechaNoCabecalho;     // the header's close button
};

// The screens of the shop's pictures (the sale screen's logo, the PIX QR
// code): the stored picture in its preview box, "Localizar" to replace it
// with a chosen one at the picture's limits, "Confirmar/Sair" to close.
// The screens that show the picture reload the file after this closes.
class TFormImagemLoja : public QDialog {
    Q_OBJECT
public:
    TFormImagemLoja(const TelaImagemLoja &tela, QWidget *parent);
    ~TFormImagemLoja() override;

    Ui::TFormImagemLoja *ui;

    void FormCreate();        // shows the stored picture
    void BitBtn1Click();      // Localizar
    void BitBtn2Click();      // Confirmar/Sair
    void SpeedButton4Click(); // the header's close button, where there is one

protected:
    void showEvent(QShowEvent *event) override;

private:
    const ImagemLoja &m_imagem;
};
