#pragma once
// "انواع الغرف": the room types rooms and rates refer to by number: adding,
// deleting the current row's type, searching by name.
#include "reception/NumberedNamesWindow.h"

// The room types as a code table; a type is deleted by its number.
const CodeTable& RoomTypesTable();

// Edit1 is the type's number, E1 its name; the search button turns to "En"
// once pressed and the search then lists nothing new.
class TNew_RoomType : public NumberedNamesWindow {
    Q_OBJECT
  public:
    explicit TNew_RoomType(Session& session, QWidget* owner = nullptr);

    void B2Click() override;
    void SearchChange() override;
    void SB1Click() override;

  protected:
    void listAll() override { openList(); }

  private:
    void openList(const QString& pattern = {});
};

extern TNew_RoomType* New_RoomType;
