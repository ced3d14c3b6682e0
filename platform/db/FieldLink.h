#pragma once
#include "platform/db/DataSet.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace db {

// Keeps a widget showing one field of a dataset's current row. For an edit,
// what the user types goes into the field while the dataset is being edited.
class FieldLink : public QObject {
    Q_OBJECT
public:
    static FieldLink *bind(QLineEdit *edit, DataSet *ds, const QString &field);
    static FieldLink *bind(QLabel *label, DataSet *ds, const QString &field);

    // Shows the field's current value again.
    void refresh();

private:
    FieldLink(QWidget *w, DataSet *ds, const QString &field);
    QPointer<QWidget> m_widget;
    QPointer<DataSet> m_ds;
    QString m_field;
    bool m_updating = false;
};

// The mark a line edit bound to a numeric column carries (set once its
// dataset has shown a row), and its reading: such a field declares the kind
// it holds (ui::Campo::valor or ui::Campo::numero).
inline constexpr const char *kVinculoNumerico = "marvetta_vinculo_numerico";
bool VinculadoANumero(const QWidget *campo);

} // namespace db
