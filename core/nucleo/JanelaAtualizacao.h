#pragma once
#include "core/nucleo/AtualizaBanco.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The small window the start-up shows while the upgrade or the day's
// statistics work on the database ("Atualizando banco de dados..."), so a
// first start on a large shop does not look frozen. It comes up at the first
// step, follows each statement and goes at the end; with nothing to do it is
// never shown.
class JanelaAtualizacao : public QDialog, public ProgressoBanco {
    Q_OBJECT
public:
    static const QString Titulo;

    explicit JanelaAtualizacao(QWidget *parent = nullptr);
    void Passo(int numero, int total, const QString &descricao) override;
    void Fim() override;

    QLabel *Etapa() const { return m_etapa; }
    QProgressBar *Barra() const { return m_barra; }

private:
    QLabel *m_etapa = nullptr;
    QProgressBar *m_barra = nullptr;
};
