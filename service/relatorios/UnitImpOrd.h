#pragma once
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"
#include "service/relatorios/RelatoriosServico.h"

#include <QImage>
#include <QObject>

class QWidget;

// "Ordem de Serviço" on one A4 page: the shop's header with its logo, the
// order and its customer, the boxes for notes and signatures, the service
// and part lines with their totals, the authorisation and the customer's
// stub with the warranty text. Never shown itself: its callers fill it,
// preview QuickRep1 and free it.
class TFormImpOrd : public QObject {
    Q_OBJECT
public:
    // The warranty text (Garantia.txt, or the built-in one) and the captions
    // of the descriptive fields (Equipamento.ini).
    explicit TFormImpOrd(QObject *parent = nullptr);

    // The order's page: its number caption ("N º00007" or "N. 00007"), the
    // technician line (after "Tecnico.:"), the logo (none when null).
    void Preenche(const servico::OrdemImpressa &ordem, const QString &legendaNumero, const QString &tecnico,
                  const QImage &logo = QImage());

    // The lines, services (TIPO 1) then parts (TIPO 2); a section without
    // lines keeps one empty row (VAZIO) so its heading and total print.
    db::MemTable Linhas;
    report::Relatorio QuickRep1;
    QStringList Garantia;

private:
    bool m_vazio = false;
};

// The logo drawn at the size AjustaLogo gives, at the top left of a
// transparent picture of the box's proportions (the box's element stretches
// that picture over the box). A null picture stays null.
QImage LogoNaCaixa(const QImage &logo, const QSize &caixa = servico::kCaixaLogo, int escala = 4);

// Prints the order of that number, read on `c`, as `origem` prints it, in
// the preview. The order screen gives its row and technician label. A number
// 0 prints nothing; an order that cannot be read or does not exist is said.
void ImprimeOrdemServico(db::Connection &c, int numero, servico::OrigemImpressao origem, qint64 id = 0,
                         const QString &rotuloTecnico = QString(), QWidget *parent = nullptr);
