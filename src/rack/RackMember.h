#pragma once
// The room rack's member record: one hotel's floor plan and the few ways its
// rack behaves, read from the member's data file in the program's resources
// (":/rack/members/<class>.json"). The one rack window, TRoomRack, shows any
// member.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

// Where a member loads its room-state pictures from.
enum class RackPictureSource {
    DataFolder,           // "C:\Hotel\Data\" + file, when it exists
    DataFolderOrZ,        // the data folder's file, else "Z:\Data\" + file
    DataFolderUnchecked,  // "C:\Hotel\Data\" + file, expected to exist
    ImageFolderSetting,   // the main window's picture folder + "\" + file, when it exists
};

// What the mouse over a room shows as the picture's tooltip.
enum class RackRoomHint { None, PriceHint, StatusDescriptionHint };

// What painting a room does to its picture's tooltip.
enum class RackPaintHint {
    None,         // leaves it
    Description,  // the Status row's description
    Empty,        // empties it
    PriceLine,    // the room's type and prices, then a line feed and a carriage return
};

enum class RackGuestPanels { ThreePlain, ThreeLabelled, EightWithPicture };

// The status codes of table Status.
enum class RoomStatusCode { Vacant = 0, Occupied, Preparation, Maintenance, Reserved, Blocked };

// The default picture of each status code and the painter that draws it.
struct RoomStatusPicture {
    RoomStatusCode code;
    const char* painter;
    const char* file;
};
const std::array<RoomStatusPicture, 6>& RoomStatusPictures();

struct RackFloorBand {
    QRect rect;
    bool clearsPanels = true;  // the mouse over the band empties the guest panels
};

struct RackRoomCell {
    QString room;             // as the repaint writes Status.Room
    QString text;             // the label's text
    QRect picture;            // the picture box at opening
    QPoint label;             // the label's top left
    bool hover = true;        // the mouse over the picture shows this room
    bool labelHover = false;  // the mouse over the label does too
    bool pressHover = false;  // a mouse press on the picture shows the room again
    bool priceHint = true;    // the hover sets the price tooltip (price-hint members)
};

struct RackHotelCode {
    QString code;
    bool anyCase = false;
};

struct RackPopupEntry {
    enum class Action { CheckIn, RoomStatus, Exit, Separator };
    Action action = Action::Separator;
    QString caption;
    QString key;
    bool repaints = false;
};

enum class RackCloseControl { None, SpeedButton1, B3 };

struct RackStatusBarPanel {
    QString text;
    int width = 0;
};

struct RackMember {
    // Identity
    QString className;
    std::vector<RackHotelCode> codes;
    // Window
    QString caption;
    QSize client;
    bool centredOnDesktop = false;
    QFont font;
    QFont labelFont;
    QFont panelFont;
    // Plan
    std::vector<RackFloorBand> bands;
    std::vector<RackRoomCell> cells;
    bool labelOverPicture = false;
    // Repaint
    QString statusQuery;
    std::map<QString, int> statusParams;
    std::map<int, QString> pictures;  // painted codes; an empty file paints nothing
    RackPictureSource source = RackPictureSource::DataFolder;
    RackRoomHint hint = RackRoomHint::None;
    RackPaintHint paintHint = RackPaintHint::None;
    QSet<int> noEntry;
    // Guests
    RackGuestPanels guests = RackGuestPanels::ThreePlain;
    QStringList guestQuery;
    QString agencyColumn;
    bool thirdPanelLast = true;   // else the third row
    bool narrowSecond = false;    // exactly two guests: the second line with two blanks
    std::array<QRect, 3> panels;  // Panel1, Panel3, Panel4
    QRect bevel;
    // Popup and closing
    bool popupAttached = true;
    std::vector<RackPopupEntry> popup;
    RackCloseControl close = RackCloseControl::None;
    QRect closeRect;
    bool closeFirstInTab = false;
    // Extras
    QString subRack;  // the member a button opens over this one
    QRect subRackButton;
    QRect statusBar;
    std::vector<RackStatusBarPanel> statusBarPanels;

    bool paints(int code) const { return pictures.count(code) > 0; }
    QString pictureFile(int code) const;
    // The cell of a room, nullptr when the plan has none.
    const RackRoomCell* cell(const QString& room) const;
};

// Reads a member's data file; throws std::runtime_error when there is none or
// it cannot be read.
RackMember LoadRackMember(const QString& className);
// The class names of every member data file.
QStringList RackMemberClasses();

// One guest row of the guest query.
struct RackGuestRow {
    QString name, nation, agency, enterDate, room;
};
// A guest panel's line; `narrow` puts two blanks where the line has five.
QString RackGuestLine(const RackGuestRow& row, bool narrow = false);
// The texts of Panel1, Panel3 and Panel4 for the rows in the order read.
std::array<QString, 3> RackGuestPanelTexts(const std::vector<RackGuestRow>& rows,
                                           bool thirdPanelLast, bool narrowSecond);
