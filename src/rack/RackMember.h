#pragma once
// The room rack's member record: one hotel's floor plan and the few ways its
// rack behaves, read from the member's data file in the program's resources
// (":/rack/members/<class>.json"). The one rack window, TRoomRack, shows any
// member.
#include <QColor>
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
    int group = -1;            // the room group it lies on; -1: the window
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
    int group = -1;           // the room group it lies on; -1: the window
};

// A panel holding part of the plan (a room group, or the whole plan that the
// keys hide and show); positions of its bands and cells are inside it.
struct RackGroup {
    QString name;
    QRect rect;
    bool shown = true;  // at opening
    QString button;     // a switch button on the group, when there is one
    QRect buttonRect;
    int shows = -1;  // the group the button shows
    bool arrowUp = false;
};

// A key the window answers itself, whatever the modifiers.
struct RackKey {
    enum class Action { Close, Group };
    int key = 0;
    Action action = Action::Close;
    int group = -1;  // the group shown; -1 hides every group
};

struct RackHotelCode {
    QString code;
    bool anyCase = false;
};

struct RackPopupEntry {
    enum class Action { CheckIn, RoomStatus, Exit, Group, Separator };
    Action action = Action::Separator;
    int group = -1;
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
    // A picture loaded before the code's own (when both exist, the own one
    // shows), for every painted code but the listed ones.
    QString standBy;
    QSet<int> standByExcept;
    // The unit walk: the listed pictures (1-based) are painted in this order
    // from their units' Status rows, read in one statement with each cell's
    // key bound as text; a unit without a row paints code 0.
    std::vector<int> walkOrder;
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
    QRect emptyPanel;                  // a panel that never shows text
    std::array<QRect, 8> eightPanels;  // SP1 to SP8
    QRect categoryPicture;             // img1
    bool ownGuestQuery = false;        // the guests on the rack's own query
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
    QColor colour;  // the window's own colour, when it has one
    std::vector<RackGroup> groups;
    std::vector<RackKey> keys;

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
// The eight-guest line and the texts of SP1 to SP8: rows 1 to 7, then the
// last row in the eighth place.
QString RackEightGuestLine(const RackGuestRow& row);
std::array<QString, 8> RackEightPanelTexts(const std::vector<RackGuestRow>& rows);
// The guest panels placed for their texts: each panel of the plan (`home`)
// as tall as its wrapped text needs (`needs`; never lower than in the plan),
// a panel under another one moved down by what that one grew. `extra`
// receives how far the panels now reach below the plan's lowest panel.
std::vector<QRect> RackPanelsFitted(const std::vector<QRect>& home, const std::vector<int>& needs,
                                    int* extra);
