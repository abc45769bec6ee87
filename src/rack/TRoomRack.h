#pragma once
// The room rack: one hotel's floor plan with one picture per room in the
// picture of its state, the room's guests in three panels under the plan and
// its type and prices (or its state text) as the tooltip. Which hotel's plan
// it shows is its member (dialog property "RackMember", or the constructor).
// It reads Status, TenantD, Nations and Agency_Info and writes nothing.
#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <array>
#include <optional>
#include <vector>

#include "kit/Session.h"
#include "platform/Database.h"
#include "rack/RackMember.h"

class QLabel;
class QMenu;
class QAbstractButton;

// Loads the member's pictures for one repaint: each distinct file once, with
// the source's folder rules; file names are matched without regard to letter
// case. Files that should have been there and could not be loaded are
// collected in `missing` (program paths).
class RackPictureLoader {
  public:
    RackPictureLoader(RackPictureSource source, const QString& imageFolder);
    // The picture of a file; null when none is loaded (the room keeps what it shows).
    QPixmap load(const QString& file);
    QStringList missing;

  private:
    QPixmap read(const QString& programPath);
    RackPictureSource source_;
    QString imageFolder_;
    QHash<QString, QPixmap> loaded_;
};

// The local path of a program path whose file name may differ in letter
// case; empty when there is no such file.
QString RackFindFile(const QString& programPath);

// The room an arrow key moves the selection to, as an index into `boxes`
// (the rooms' pictures in the plan's order, in one coordinate system; an
// empty box is a room not on show): Right and Left go to the next and the
// previous room of the plan, Down and Up to the nearest room of the row
// below or above. From no room (-1) every arrow selects the plan's first
// room on show; where there is no room to go to, the selection stays.
int RackNextRoom(const std::vector<QRect>& boxes, int from, int key);

class TRoomRack : public QDialog {
    Q_OBJECT
  public:
    explicit TRoomRack(Session& session, QWidget* owner = nullptr,
                       const QString& member = QString());

    // Builds the plan of a member (done once).
    void setMember(const QString& className);
    const RackMember& member() const { return member_; }

    // Repaints the plan: when the window first shows and after every window
    // it opened has closed.
    void FormActivate();
    void Refresh_Pc_Status();
    // The unit walk of a member that reads each unit's row by itself.
    void Refresh_Room_Status_Group1();
    void TurnOff(const QString& room) { paint(0, room); }
    void TurnOn(const QString& room) { paint(1, room); }
    void Turnmaint(const QString& room) { paint(2, room); }
    void TurnService(const QString& room) { paint(3, room); }
    void TurnReserved(const QString& room) { paint(4, room); }
    void TurnBLOCKED(const QString& room) { paint(5, room); }
    // Fills the guest panels with the room's guests.
    void Load_Room_Hint(const QString& room);
    // The room-category picture of the eight-guest members.
    void Load_Category_Picture(const QString& room);
    // Shows one room group (or, -1, none) and empties the guest panels.
    void showGroup(int group);
    // The mouse over a room's picture; `again` runs it also when the room has
    // not changed (a mouse press).
    void hoverRoom(const QString& room, bool again = false);
    // The mouse over a band.
    void hoverBand(int band);
    // Popup entries and closing.
    void N3Click();   // check-in
    void N13Click();  // room status
    void N2Click();   // exit
    void SpeedButton1Click();
    void B3Click();
    // The building button of a member with a sub-rack.
    void openSubRack();
    // The room the arrow keys have selected (-1: none): it shows its guests
    // as the mouse over it does, and Enter on it does what its click does.
    int selectedRoom() const { return selected_; }
    void selectRoom(int cell);

    // Controls, by cell index.
    std::vector<QLabel*> Images;
    std::vector<QLabel*> Labels;
    std::vector<QWidget*> Shapes;
    QLabel* Panel1 = nullptr;
    QLabel* Panel3 = nullptr;
    QLabel* Panel4 = nullptr;
    std::vector<QLabel*> SP;  // SP1 to SP8
    QLabel* img1 = nullptr;
    QString Genxpic;
    std::vector<QWidget*> Groups;
    std::vector<QAbstractButton*> GroupButtons;
    QAbstractButton* CloseButton = nullptr;  // SpeedButton1 or B3
    QAbstractButton* SubRackButton = nullptr;
    QWidget* SelectionMark = nullptr;  // the frame round the selected room
    QMenu* PopupMenu1 = nullptr;
    QString hinttt;
    // What each picture shows: the file name last loaded into it (tests).
    QStringList shownFiles;
    int repaints = 0;

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void build();
    void paint(int code, const QString& room);
    void openDialog(const QString& className);
    void clearPanels();
    int cellIndex(const QString& room) const;
    // The button a key of the window presses: the close control, or the
    // switch button that shows the key's group; none when there is none.
    QAbstractButton* buttonOf(const RackKey& key) const;
    // A key's action: its button pressed when the button is on show.
    void pressOrDo(const RackKey& key);
    // The arrows and Enter on the plan; false for every other key.
    bool planKey(QKeyEvent* e);
    void placeMark();
    // The guest panels grow to their wrapped texts, the controls under them
    // and the window moving down as far as they grew.
    void keepPanelHomes();
    void fitPanels();

    RackMember member_;
    bool built_ = false;
    bool shown_ = false;
    bool activating_ = false;
    QString notBuilt_;
    QPointer<QWidget> owner_;
    Session& session_;
    QHash<QString, int> cellByRoom_;
    RackPictureLoader* pictures_ = nullptr;  // during a repaint
    QString hovered_;
    int selected_ = -1;
    std::optional<QString> rowHint_;  // the price line of the row being painted
    QSet<QString> categoryReported_;  // rooms whose category picture failed this opening
    std::vector<std::pair<QLabel*, QRect>> panelHomes_;  // the guest panels where the plan has them
    std::vector<std::pair<QWidget*, QRect>> underPanels_;  // the controls under them
    db::Query MyQuery1;
    db::Query myqry1;
    db::Query myqry2;
    db::Query hintQuery_;     // a room's guests for the panels
    db::Query pictureQuery_;  // a room's category picture
};

extern TRoomRack* RoomRack;
extern TRoomRack* SubRoomRack;
