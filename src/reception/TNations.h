#pragma once
// "الجنسيات": the list of nationalities guest rows refer to by number:
// adding, deleting, searching by Arabic or English name. Opened with
// Place = 1 (the check-in form), a double-click on a row hands that
// nationality back in Picked (ID, Name: Arabic name, Extra: English name)
// and closes the window with Accepted; otherwise a double-click does nothing.
#include "reception/NumberedNamesWindow.h"

// The nationalities as a code table.
const CodeTable& NationsTable();

// Edit1 is the nationality's number, E1 its Arabic name.
class TNations : public NumberedNamesWindow {
    Q_OBJECT
  public:
    explicit TNations(Session& session, QWidget* owner = nullptr);

    QLineEdit* E2 = nullptr;  // English name

    void B2Click() override;
    void SearchChange() override;
    void SB1Click() override;

  protected:
    void listAll() override { openList(); }
    QStringList rowValues() const override;
    void clearNames() override;

  private:
    void openList(const QString& where = {}, const QString& pattern = {});
};

extern TNations* Nations;
