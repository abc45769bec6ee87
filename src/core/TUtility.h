#pragma once
// "التعديل والحذف ": direct access to the rows of sixteen tables, one at a
// time in an editable grid, filtered by invoice, folio, service code or room.
#include <QDialog>

#include "core/DataRepair.h"

struct Session;

class EditableGrid;
class EditableModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QAction;

class TUtility : public QDialog {
    Q_OBJECT
  public:
    // The dialog's own open() stays beside this class's open(...).
    using QDialog::open;
    TUtility(Session& session, QWidget* owner = nullptr);

    QComboBox* CB111 = nullptr;      // table
    QLabel* TableLabel = nullptr;    // "جدول": a click starts the column patches
    QLineEdit* Edit1 = nullptr;      // number
    QRadioButton* RG1 = nullptr;     // invoice
    QRadioButton* RG2 = nullptr;     // folio
    QRadioButton* RG4 = nullptr;     // service code
    QRadioButton* RG3 = nullptr;     // room
    QPushButton* B1 = nullptr;       // "عرض"
    QPushButton* B2 = nullptr;       // "تعديل"
    QPushButton* B3 = nullptr;       // "حذف"
    QPushButton* Button1 = nullptr;  // deleted lines
    QPushButton* BitBtn1 = nullptr;  // "مدين"
    QPushButton* BitBtn2 = nullptr;  // "دائن"
    QPushButton* BitBtn3 = nullptr;  // company movements
    QPushButton* B4 = nullptr;       // "خروج"
    EditableGrid* DBGrid1 = nullptr;
    EditableModel* Model = nullptr;
    QAction* NightOn = nullptr;
    QAction* NightOff = nullptr;

    // The table shown and its columns in table order.
    QString TableName;
    QStringList Columns;

    void FormActivate();
    void B1Click();
    void B2Click();
    void B3Click();
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void ColumnPatches();
    // The grid's Ctrl+Delete: the grid's question, then the row goes.
    void GridCtrlDelete(int row);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Session& session_;
    DataRepair::Filter chosenFilter() const;
    // Shows `table` filtered; a value that fits no filter shows its error
    // and leaves the grid empty. Returns whether the table was opened.
    bool open(const QString& table, DataRepair::Filter filter, const QString& value);
};

extern TUtility* Utility;
