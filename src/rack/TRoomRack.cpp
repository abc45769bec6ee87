/*
 * Builds the rack window from one member record and keeps its room pictures in step with the
 * Status table. A member arrives through the constructor, a dynamic property or openSubRack, and
 * build() then creates the widgets once, in vectors that share their indices with the member's
 * cells and bands. Showing or reactivating the window runs a repaint, which reads the states and
 * hands each room to paint(). Mouse moves caught by the event filter and arrow keys both end in
 * hoverRoom(), which queries the guests and refits the panels. The room last hovered and the
 * selected cell are shared state, so whatever empties the panels or switches groups resets them
 * too.
 */
#include "rack/TRoomRack.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTransform>

#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "core/WindowRegistry.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

// openSubRack() opens its window through SubRoomRack, so a rack opened over another rack does not
// take over the RoomRack pointer.
TRoomRack* RoomRack = nullptr;
TRoomRack* SubRoomRack = nullptr;

// Turns a program path into an existing local file, or an empty string when there is none. The
// exact spelling is tried first; after that the folder is searched for the same name in any letter
// case. The folder part gets no such search, so it must already match as Paths::Local gives it.
QString RackFindFile(const QString& programPath) {
    const QString local = Paths::Local(programPath);
    const QFileInfo info(local);
    if (info.isFile()) return local;
    const QDir dir = info.dir();
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return QString();
}

RackPictureLoader::RackPictureLoader(RackPictureSource source, const QString& imageFolder)
    : source_(source), imageFolder_(imageFolder) {}

// A file that is not found, cannot be opened or cannot be decoded ends up in `missing` under its
// program path, and the caller gets a null picture. The empty name is tested before the open, so
// no open is tried without a file.
QPixmap RackPictureLoader::read(const QString& programPath) {
    const QString local = RackFindFile(programPath);
    QPixmap picture;
    QFile file(local);
    if (local.isEmpty() || !file.open(QIODevice::ReadOnly) || !picture.loadFromData(file.readAll()))
        missing << programPath;
    return picture;
}

// Results are kept per file name, null ones included, so one loader reads a file from disk once
// and lists it in `missing` at most once, however many rooms share the picture.
QPixmap RackPictureLoader::load(const QString& file) {
    const auto known = loaded_.constFind(file);
    if (known != loaded_.constEnd()) return *known;
    const QString data = QStringLiteral("C:\\Hotel\\Data\\") + file;
    QPixmap picture;
    switch (source_) {
        case RackPictureSource::DataFolder:
            // Absence is not an error for this source: the file is looked up first, and read()
            // with its entry in `missing` is reached only when it exists. DataFolderUnchecked goes
            // straight to read(), so there the same absence is reported.
            if (!RackFindFile(data).isEmpty()) picture = read(data);
            break;
        case RackPictureSource::DataFolderOrZ:
            // The second folder is not checked beforehand. When neither folder has the file, it is
            // the Z: path that gets reported.
            picture =
                read(RackFindFile(data).isEmpty() ? QStringLiteral("Z:\\Data\\") + file : data);
            break;
        case RackPictureSource::DataFolderUnchecked:
            picture = read(data);
            break;
        case RackPictureSource::ImageFolderSetting: {
            const QString path = imageFolder_ + QStringLiteral("\\") + file;
            if (!RackFindFile(path).isEmpty()) picture = read(path);
            break;
        }
    }
    loaded_.insert(file, picture);
    return picture;
}

// Picks the room an arrow key leads to, as an index into `boxes`, where an empty rectangle stands
// for a hidden room. With no visible starting room the first visible one is taken, or -1 when
// there is none. At the edge of the plan the starting index comes back, so the selection stays
// put.
int RackNextRoom(const std::vector<QRect>& boxes, int from, int key) {
    const int n = int(boxes.size());
    auto shown = [&](int i) { return i >= 0 && i < n && !boxes[i].isEmpty(); };
    if (!shown(from)) {
        for (int i = 0; i < n; ++i)
            if (shown(i)) return i;
        return -1;
    }
    // Left and Right follow the order of the cells in the member's plan, not their positions on
    // screen, and skip hidden rooms.
    if (key == Qt::Key_Right || key == Qt::Key_Left) {
        const int step = key == Qt::Key_Right ? 1 : -1;
        for (int i = from + step; i >= 0 && i < n; i += step)
            if (shown(i)) return i;
        return from;
    }
    if (key != Qt::Key_Down && key != Qt::Key_Up) return from;
    // How far below (or above) a room lies; the row is the nearest one more
    // than half a room's height away, its room the nearest across.
    const QPoint at = boxes[from].center();
    // Half the room's height separates rows from small offsets within a row. The floor of 1 keeps
    // a very flat box from making that distance zero, which would let slightly shifted neighbours
    // count as another row.
    const int half = std::max(1, boxes[from].height() / 2);
    auto beyond = [&](int i) {
        return (boxes[i].center().y() - at.y()) * (key == Qt::Key_Down ? 1 : -1);
    };
    // First pass: the smallest distance beyond half a height. With a box 40 high centred at y 100,
    // half is 20; on Key_Down, rooms centred at 110, 150, 165 and 230 lie 10, 50, 65 and 130
    // below, so `row` becomes 50.
    int row = -1;
    for (int i = 0; i < n; ++i)
        if (shown(i) && beyond(i) > half && (row < 0 || beyond(i) < row)) row = beyond(i);
    if (row < 0) return from;
    int best = from;
    int across = -1;
    for (int i = 0; i < n; ++i) {
        // Second pass: rooms up to half a height past the nearest still belong to its row. In the
        // example above that is 50 to 70, so the rooms at 150 and 165 compete and the one at 230
        // does not. On equal distance across, the lower index wins.
        if (!shown(i) || beyond(i) < row || beyond(i) > row + half) continue;
        const int dx = std::abs(boxes[i].center().x() - at.x());
        if (across < 0 || dx < across) {
            best = i;
            across = dx;
        }
    }
    return best;
}

namespace {

// The frame round the room the arrow keys have selected.
class RackMark : public QWidget {
  public:
    explicit RackMark(QWidget* parent) : QWidget(parent) {
        // The mark lies on top of the selected picture; without this it would take the mouse moves
        // and presses meant for the room beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(0, 90, 220), 3));
        p.setBrush(Qt::NoBrush);
        // Half the pen's width on each side keeps the 3 pixel line inside the widget instead of
        // being clipped at its edge.
        p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
};

// A floor band: a rounded rectangle behind the pictures of one row.
class RackBand : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(QColor(236, 236, 228));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

QIcon DownArrow(const QColor& colour) {
    QPixmap arrow(32, 48);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(11, 2, 10, 26);
    p.drawPolygon(QPolygon({QPoint(2, 26), QPoint(30, 26), QPoint(16, 46)}));
    QIcon icon(arrow);
    return icon;
}

// The upward arrow is the downward one mirrored top to bottom, so both keep the same shape and the
// 32 by 48 size the buttons use.
QIcon Arrow(const QColor& colour, bool up) {
    if (!up) return DownArrow(colour);
    return QIcon(DownArrow(colour).pixmap(32, 48).transformed(QTransform().scale(1, -1)));
}

// A picture file named by a path on this computer: no address and no
// network share.
bool IsLocalFilePath(const QString& path) {
    // One leading backslash is enough to refuse a path, which covers the two of a share; a leading
    // slash is refused only when doubled.
    return !path.contains(QLatin1String("://")) && !path.startsWith(QLatin1String("\\")) &&
           !path.startsWith(QLatin1String("//"));
}

QKeySequence KeyOf(const QString& key) {
    if (key == QLatin1String("Esc")) return QKeySequence(Qt::Key_Escape);
    return QKeySequence(key);
}

}  // namespace

TRoomRack::TRoomRack(Session& session, QWidget* owner, const QString& member)
    : QDialog(owner),
      owner_(owner),
      session_(session),
      MyQuery1(&session.db()),
      myqry1(&session.db()),
      myqry2(&session.db()),
      hintQuery_(&session.db()),
      pictureQuery_(&session.db()) {
    setObjectName(QStringLiteral("TRoomRack"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without a member the window stays unbuilt until setMember() is called or the member property
    // is set; the methods that paint check `built_` for that reason. A data file that cannot be
    // read makes this constructor throw.
    if (!member.isEmpty()) setMember(member);
}

// Setting the dynamic property named by RackMemberProperty chooses the member, so code that knows
// the window only as a QObject can do it.
bool TRoomRack::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == RackMemberProperty) {
        // Qt does not support exceptions passing through its event delivery, so the load error is
        // caught here and kept as text for showEvent().
        try {
            setMember(property(RackMemberProperty).toString());
        } catch (const std::exception& error) {
            // Shown when the window would show; the window then closes.
            notBuilt_ = QString::fromUtf8(error.what());
        }
    }
    return QDialog::event(e);
}

// The first successful call fixes the member for the window's life, and later calls do nothing.
// When loading throws, `built_` is still false and the record unchanged, so another call may try
// again.
void TRoomRack::setMember(const QString& className) {
    if (built_) return;
    member_ = LoadRackMember(className);
    build();
}

// Creation order matters here: siblings made later lie on top. Groups come first because they are
// parents, then bands, pictures and labels, so a band stays behind its row and a label can lie
// over a picture.
void TRoomRack::build() {
    built_ = true;
    const RackMember& m = member_;
    setObjectName(m.className);
    setWindowTitle(m.caption);
    setFont(m.font);
    setFixedSize(m.client);
    if (m.colour.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, m.colour);
        setPalette(p);
        setAutoFillBackground(true);
    }
    // Groups has one entry for each group of the member, while GroupButtons has entries just for
    // groups with a button. buttonOf() relies on both following the member's order.
    for (const RackGroup& g : m.groups) {
        auto* group = new QFrame(this);
        group->setObjectName(g.name);
        group->setFrameStyle(QFrame::Panel | QFrame::Raised);
        group->setGeometry(g.rect);
        group->setVisible(g.shown);
        Groups.push_back(group);
        if (g.button.isEmpty()) continue;
        auto* b = new QToolButton(group);
        b->setObjectName(g.button);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(Arrow(QColor(200, 0, 0), g.arrowUp));
        b->setIconSize(QSize(32, 48));
        b->setGeometry(g.buttonRect);
        const int shows = g.shows;
        connect(b, &QToolButton::clicked, this, [this, shows] { showGroup(shows); });
        GroupButtons.push_back(b);
    }
    // Chooses the parent of a band or cell. An index outside the groups, such as the default -1,
    // means the window itself, and the positions in the member record are relative to whichever
    // parent this returns.
    auto on = [this](int group) -> QWidget* {
        return group >= 0 && group < int(Groups.size()) ? Groups[group] : this;
    };

    for (int i = 0; i < int(m.bands.size()); ++i) {
        auto* band = new RackBand(on(m.bands[i].group));
        band->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        band->setGeometry(m.bands[i].rect);
        // Without tracking, Qt sends mouse moves only while a button is held, and hovering over
        // the band would not empty the panels.
        band->setMouseTracking(true);
        band->installEventFilter(this);
        Shapes.push_back(band);
    }
    if (m.bevel.isValid()) {
        auto* bevel = new QFrame(this);
        bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bevel->setGeometry(m.bevel);
    }
    for (int i = 0; i < int(m.cells.size()); ++i) {
        const RackRoomCell& c = m.cells[i];
        // The index stored here addresses cells, Images, Labels and shownFiles alike, so each cell
        // must add exactly one entry to each of them. If a room is listed twice, the later cell is
        // the one the repaint finds.
        cellByRoom_.insert(c.room, i);
        auto* image = new QLabel(on(c.group));
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setGeometry(c.picture);
        image->setMouseTracking(c.hover);
        image->installEventFilter(this);
        Images.push_back(image);
        shownFiles << QString();
    }
    for (int i = 0; i < int(m.cells.size()); ++i) {
        const RackRoomCell& c = m.cells[i];
        auto* label = new QLabel(c.text, on(c.group));
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(m.labelFont);
        label->setLayoutDirection(Qt::LeftToRight);
        label->adjustSize();
        label->move(c.label);
        if (c.labelHover) {
            label->setMouseTracking(true);
            label->installEventFilter(this);
        }
        Labels.push_back(label);
    }
    // The three panels are created for every member, even one whose plan gives them no rectangle;
    // those are just hidden. clearPanels() can therefore use them without a null test.
    std::array<QLabel**, 3> panels = {&Panel1, &Panel3, &Panel4};
    const char* names[] = {"Panel1", "Panel3", "Panel4"};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QLatin1String(names[i]));
        panel->setFont(m.panelFont);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setGeometry(m.panels[i]);
        panel->setVisible(m.panels[i].isValid());
        *panels[i] = panel;
    }
    if (m.emptyPanel.isValid()) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel2"));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setGeometry(m.emptyPanel);
    }
    if (m.guests == RackGuestPanels::EightWithPicture) {
        for (int i = 0; i < 8; ++i) {
            auto* panel = new QLabel(this);
            panel->setObjectName(QStringLiteral("SP%1").arg(i + 1));
            panel->setFont(m.panelFont);
            panel->setAlignment(Qt::AlignCenter);
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setGeometry(m.eightPanels[i]);
            SP.push_back(panel);
        }
        img1 = new QLabel(this);
        img1->setObjectName(QStringLiteral("img1"));
        img1->setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
        img1->setGeometry(m.categoryPicture);
    }

    if (m.close == RackCloseControl::SpeedButton1) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SpeedButton1"));
        b->setAutoRaise(true);
        b->setText(QStringLiteral("اغلاق"));
        b->setFont(QFont(QStringLiteral("Times New Roman"), -1, QFont::Bold));
        b->setGeometry(m.closeRect);
        connect(b, &QToolButton::clicked, this, &TRoomRack::SpeedButton1Click);
        CloseButton = b;
    } else if (m.close == RackCloseControl::B3) {
        auto* b = new QPushButton(QStringLiteral("اغلاق"), this);
        b->setObjectName(QStringLiteral("B3"));
        b->setToolTip(QStringLiteral("Close"));
        b->setGeometry(m.closeRect);
        // A push button in a dialog is auto-default unless told otherwise, and Enter would then
        // close the rack. It gets that role only where the member puts the close control first in
        // the tab order.
        b->setAutoDefault(m.closeFirstInTab);
        b->setDefault(m.closeFirstInTab);
        connect(b, &QPushButton::clicked, this, &TRoomRack::B3Click);
        CloseButton = b;
    }
    if (CloseButton) {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPixelSize(16);
        f.setBold(true);
        CloseButton->setFont(f);
        if (m.closeFirstInTab) CloseButton->setFocus();
        // The Space bar does not close the rack, even while the close
        // control has the keyboard focus.
        CloseButton->installEventFilter(this);
    }
    if (!m.subRack.isEmpty()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SpeedButton1"));
        b->setAutoRaise(true);
        b->setIcon(DownArrow(QColor(200, 0, 0)));
        b->setIconSize(QSize(32, 48));
        b->setGeometry(m.subRackButton);
        connect(b, &QToolButton::clicked, this, &TRoomRack::openSubRack);
        b->installEventFilter(this);
        SubRackButton = b;
    }
    // Starts on the window, but placeMark() moves it to the parent of whichever picture is
    // selected.
    SelectionMark = new RackMark(this);
    SelectionMark->setObjectName(QStringLiteral("SelectionMark"));
    SelectionMark->hide();
    if (m.statusBar.isValid()) {
        auto* bar = new QFrame(this);
        bar->setObjectName(QStringLiteral("StatusBar1"));
        bar->setGeometry(m.statusBar);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(1);
        for (const RackStatusBarPanel& p : m.statusBarPanels) {
            auto* panel = new QLabel(p.text, bar);
            panel->setAlignment(Qt::AlignCenter);
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            panel->setFixedWidth(p.width);
            row->addWidget(panel);
        }
        row->addStretch();
    }

    PopupMenu1 = new QMenu(this);
    for (const RackPopupEntry& e : m.popup) {
        if (e.action == RackPopupEntry::Action::Separator) {
            PopupMenu1->addSeparator();
            continue;
        }
        QAction* a = PopupMenu1->addAction(e.caption);
        a->setShortcut(KeyOf(e.key));
        switch (e.action) {
            case RackPopupEntry::Action::CheckIn:
                connect(a, &QAction::triggered, this, &TRoomRack::N3Click);
                break;
            case RackPopupEntry::Action::RoomStatus:
                connect(a, &QAction::triggered, this, &TRoomRack::N13Click);
                break;
            case RackPopupEntry::Action::Group: {
                // Copied out so that the lambda holds the number itself, not a reference to the
                // loop's entry. Going through pressOrDo() makes the menu entry act like the
                // matching key, including the press of a visible button.
                const int group = e.group;
                connect(a, &QAction::triggered, this, [this, group] {
                    pressOrDo(RackKey{0, RackKey::Action::Group, group});
                });
                break;
            }
            default:
                connect(a, &QAction::triggered, this, &TRoomRack::N2Click);
                break;
        }
        // A popup that is not attached to the window offers neither its
        // entries nor their keys.
        if (m.popupAttached) addAction(a);
    }
    // A window that answers keys itself lets no control take the focus; its
    // buttons are pressed by their keys, which their tooltips name.
    if (!m.keys.empty() && CloseButton) CloseButton->setFocusPolicy(Qt::NoFocus);
    // Each key's button gets a tooltip of the form "caption (key)". An arrow button has no text of
    // its own, so it borrows the caption of the first popup entry that shows the same group.
    // Buttons that already have a tooltip keep it.
    for (const RackKey& k : m.keys) {
        QAbstractButton* b = buttonOf(k);
        if (!b || !b->toolTip().isEmpty()) continue;
        QString caption = b->text();
        for (const RackPopupEntry& e : m.popup)
            if (caption.isEmpty() && e.action == RackPopupEntry::Action::Group &&
                e.group == k.group)
                caption = e.caption;
        b->setToolTip(QStringLiteral("%1 (%2)").arg(caption, QKeySequence(k.key).toString()));
    }
    // Has to come last, since it records the places of the widgets created above; one added
    // afterwards would not move when the panels grow.
    keepPanelHomes();
}

// Remembers the planned rectangles of the guest panels and of everything below them. fitPanels()
// computes from these and never from current positions, so repeated fitting cannot drift.
void TRoomRack::keepPanelHomes() {
    const RackMember& m = member_;
    for (int i = 0; i < 3; ++i)
        if (m.panels[i].isValid())
            panelHomes_.push_back({std::array{Panel1, Panel3, Panel4}[i], m.panels[i]});
    for (int i = 0; i < int(SP.size()); ++i) panelHomes_.push_back({SP[i], m.eightPanels[i]});
    int lowest = 0;
    for (auto& [panel, home] : panelHomes_) {
        // a guest's line wraps in its panel, right to left
        panel->setWordWrap(true);
        panel->setLayoutDirection(Qt::RightToLeft);
        lowest = std::max(lowest, home.bottom());
    }
    // what lies under the panels moves down when they grow
    if (panelHomes_.empty()) return;
    // Just the window's direct children are looked at, since a child of a group moves with it.
    // QRect's bottom is the last row inside: a panel at y 400, 30 high, ends at 429, and a widget
    // starting at 430 counts as below it.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->geometry().top() > lowest) underPanels_.push_back({w, w->geometry()});
}

// Sizes the panels for their present texts and shifts what lies below. If they reach 18 pixels
// further than planned, a widget planned at y 460 goes to 478 and a window 600 high becomes 618;
// once the texts are cleared, all return to the plan. Call it after every change of panel text.
void TRoomRack::fitPanels() {
    if (panelHomes_.empty()) return;
    std::vector<QRect> homes;
    std::vector<int> needs;
    for (auto& [panel, home] : panelHomes_) {
        homes.push_back(home);
        // An empty panel asks for nothing and so falls back to its planned height. For the others
        // the height depends on the word wrap switched on in keepPanelHomes().
        needs.push_back(panel->text().isEmpty() ? 0 : panel->heightForWidth(home.width()));
    }
    int extra = 0;
    const std::vector<QRect> placed = RackPanelsFitted(homes, needs, &extra);
    for (size_t i = 0; i < placed.size(); ++i) panelHomes_[i].first->setGeometry(placed[i]);
    for (auto& [w, home] : underPanels_) w->setGeometry(home.translated(0, extra));
    setFixedSize(member_.client + QSize(0, extra));
}

// Clicks the button that belongs to the key when it can be seen, so key and mouse take the same
// path. When there is no such button, or it sits on a hidden group, the action is carried out
// directly.
void TRoomRack::pressOrDo(const RackKey& key) {
    if (QAbstractButton* b = buttonOf(key); b && b->isVisible())
        b->click();
    else if (key.action == RackKey::Action::Close)
        reject();
    else
        showGroup(key.group);
}

QAbstractButton* TRoomRack::buttonOf(const RackKey& key) const {
    if (key.action == RackKey::Action::Close) return CloseButton;
    // Counts the groups that have a button, because GroupButtons skips the rest. With groups 0, 1
    // and 2 where just 1 and 2 have buttons, the button on group 2 is entry 1.
    size_t b = 0;
    for (const RackGroup& g : member_.groups) {
        if (g.button.isEmpty()) continue;
        if (g.shows == key.group && b < GroupButtons.size()) return GroupButtons[b];
        ++b;
    }
    return nullptr;
}

// Places and paints the window on its first show; later shows stop at `shown_`. A window without a
// member reports the stored load error, if there is one, and closes.
void TRoomRack::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (shown_) return;
    shown_ = true;
    if (!built_) {
        if (!notBuilt_.isEmpty()) Messages::Error(notBuilt_);
        // Queued so that the dialog closes after the show in progress has finished, not from
        // inside it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    QRect area;
    if (!member_.centredOnDesktop && owner_)
        area = owner_->window()->frameGeometry();
    else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    // Lines up the two centres. For an area of 1920 by 1040 at the origin and a window of 800 by
    // 600, (959, 519) less (399, 299) puts the top left at (560, 220).
    if (area.isValid()) move(area.center() - rect().center());
    // Tells changeEvent() to skip the activation that follows this first show; without it the
    // states would be queried twice on opening.
    activating_ = true;
    FormActivate();
}

void TRoomRack::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !shown_ || !isActiveWindow()) return;
    if (activating_) {  // the first show has just painted it
        activating_ = false;
        return;
    }
    // Back at the rack: rooms other desks changed meanwhile show at once.
    FormActivate();
}

void TRoomRack::contextMenuEvent(QContextMenuEvent* e) {
    if (member_.popupAttached && PopupMenu1) PopupMenu1->exec(e->globalPos());
}

void TRoomRack::FormActivate() {
    Refresh_Pc_Status();
}

// Repaint for members with a walk order. Rooms are matched by their exact text here, so units such
// as "A3" work, whereas the other repaint accepts only numbers.
void TRoomRack::Refresh_Room_Status_Group1() {
    if (!built_) return;
    ++repaints;
    // Every unit's row in one statement, then the pictures in walk order.
    QStringList keys;
    QStringList units;
    for (const int n : member_.walkOrder) {
        // Positions outside the plan are dropped before a parameter is named, so the names stay
        // without gaps. A walk of 3, 1 over rooms A1, A2, A3 gives ":u1, :u2", bound to A3 and A1.
        if (n < 1 || n > int(member_.cells.size())) continue;
        units << member_.cells[n - 1].room;
        keys << QStringLiteral(":u%1").arg(units.size());
    }
    QHash<QString, int> codes;
    if (!units.isEmpty()) {
        myqry2.Close();
        myqry2.SQL.Clear();
        myqry2.SQL.Add(QStringLiteral("Select Room, Status From status where Room in (%1)")
                           .arg(keys.join(QStringLiteral(", "))));
        for (int i = 0; i < units.size(); ++i)
            myqry2.ParamByName(QStringLiteral("u%1").arg(i + 1)) = units[i];
        myqry2.Open();
        for (myqry2.First(); !myqry2.Eof(); myqry2.Next())
            codes.insert(myqry2.FieldByName(QStringLiteral("Room")).AsString(),
                         int(myqry2.FieldByName(QStringLiteral("STATUS")).AsInteger()));
        myqry2.Close();
    }
    // One loader serves the whole repaint, so a picture shared by many rooms is read once and all
    // failures can go into a single message at the end.
    RackPictureLoader pictures(member_.source, session_.printing.imagePath);
    pictures_ = &pictures;
    for (const QString& unit : units) {
        // A unit without a row reads as vacant.
        const int code = codes.value(unit, 0);
        if (member_.paints(code)) paint(code, unit);
    }
    // The loader is a local object. The pointer must be cleared before it goes out of scope, or a
    // later paint() would use a dead loader.
    pictures_ = nullptr;
    // Forgetting the hovered room makes the next mouse move over it query the guests again, since
    // they may have changed along with the states.
    hovered_.clear();
    placeMark();  // round the selected room's picture as it is now
    if (!pictures.missing.isEmpty())
        Messages::Error(QStringLiteral("تعذر تحميل صور حالة الغرف التالية، فبقيت غرفها على صورها "
                                       "السابقة:\n") +
                        pictures.missing.join(QLatin1Char('\n')));
}

// Repaints every room from the database; members with a walk order are passed on to
// Refresh_Room_Status_Group1(). Rooms the query does not return keep the picture they have.
void TRoomRack::Refresh_Pc_Status() {
    if (!built_) return;
    if (!member_.walkOrder.empty()) {
        Refresh_Room_Status_Group1();
        return;
    }
    ++repaints;
    const bool priceLine = member_.paintHint == RackPaintHint::PriceLine;
    MyQuery1.Close();
    MyQuery1.SQL.Clear();
    // The member's query becomes the derived table `st`, so it must be valid inside parentheses
    // and deliver a Room column. The left join keeps rooms without a catalogue row, which would
    // otherwise lose their repaint.
    if (priceLine) {
        // The rooms' price lines come with their states: one statement for
        // the whole plan.
        MyQuery1.SQL.Add(
            QStringLiteral("Select st.*, h.RName as HintRName, h.Price as HintPrice, "
                           "h.Price2 as HintPrice2, h.Price3 as HintPrice3 From ("));
        MyQuery1.SQL.Add(member_.statusQuery);
        MyQuery1.SQL.Add(QStringLiteral(
            ") st Left Join (Select roomcatag.Room, Price, Price2, Price3, RName From roomcatag, "
            "rtypes Where roomcatag.RType= rtypes.RType) h On h.Room = st.Room"));
    } else {
        MyQuery1.SQL.Add(member_.statusQuery);
    }
    for (const auto& [name, value] : member_.statusParams) MyQuery1.ParamByName(name) = value;
    MyQuery1.Open();
    RackPictureLoader pictures(member_.source, session_.printing.imagePath);
    pictures_ = &pictures;
    const bool description = member_.paintHint == RackPaintHint::Description;
    for (MyQuery1.First(); !MyQuery1.Eof(); MyQuery1.Next()) {
        bool number = false;
        // Normalises the room through a number: " 012 " becomes 12 and is painted on the cell
        // named "12". A cell whose name has leading zeros would not be found by this repaint.
        const qint64 room =
            MyQuery1.FieldByName(QStringLiteral("Room")).AsString().trimmed().toLongLong(&number);
        if (!number) continue;  // a room that is no number is on no plan
        const int code = int(MyQuery1.FieldByName(QStringLiteral("STATUS")).AsInteger());
        if (description) hinttt = MyQuery1.FieldByName(QStringLiteral("description")).AsString();
        if (priceLine) {
            // The price line as the room's hover shows it (its values empty
            // without a catalogue row).
            const QString dinar = QStringLiteral(" د.ل ");
            auto f = [this](const char* n) {
                return MyQuery1.FieldByName(QLatin1String(n)).AsString();
            };
            // For a type "Double" with prices 100, 120 and 140 the line reads the type, a space,
            // then each price followed by the currency mark, and ends in the line feed and
            // carriage return.
            rowHint_ = f("HintRName") + QStringLiteral(" ") + f("HintPrice") + dinar +
                       f("HintPrice2") + dinar + f("HintPrice3") + dinar + QStringLiteral("\n\r");
        }
        if (member_.paints(code)) paint(code, QString::number(room));
        // The prepared line is valid for this row alone. Left set, it would appear on any room
        // painted later outside this loop.
        rowHint_.reset();
    }
    pictures_ = nullptr;
    hovered_.clear();
    placeMark();  // round the selected room's picture as it is now
    if (!pictures.missing.isEmpty())
        Messages::Error(QStringLiteral("تعذر تحميل صور حالة الغرف التالية، فبقيت غرفها على صورها "
                                       "السابقة:\n") +
                        pictures.missing.join(QLatin1Char('\n')));
}

int TRoomRack::cellIndex(const QString& room) const {
    return cellByRoom_.value(room, -1);
}

// Shows a state on one room: picture, then tooltip, then cursor. Rooms not on the plan and codes
// the member does not paint are ignored. A code with an empty file name leaves the picture alone
// but still sets the tooltip and cursor.
void TRoomRack::paint(int code, const QString& room) {
    const int i = cellIndex(room);
    if (i < 0 || !member_.paints(code)) return;
    QLabel* image = Images[i];
    const QString file = member_.pictureFile(code);
    if (!file.isEmpty()) {
        // Outside a repaint there is no shared loader, so a temporary one is made and its failure
        // is reported at once instead of being collected.
        std::unique_ptr<RackPictureLoader> own;
        RackPictureLoader* loader = pictures_;
        if (!loader) {
            own = std::make_unique<RackPictureLoader>(member_.source, session_.printing.imagePath);
            loader = own.get();
        }
        // The stand-by picture goes on first, so it remains when the code's own file cannot be
        // loaded. If neither loads, the room keeps its previous picture.
        if (!member_.standBy.isEmpty() && !member_.standByExcept.contains(code)) {
            const QPixmap standBy = loader->load(member_.standBy);
            if (!standBy.isNull()) {
                image->setPixmap(standBy);
                image->resize(standBy.size());
                shownFiles[i] = member_.standBy;
            }
        }
        const QPixmap picture = loader->load(file);
        if (!picture.isNull()) {
            image->setPixmap(picture);
            // The label takes the picture's size while its top left stays. A selection mark around
            // it no longer fits after this, which is why the repaints call placeMark() when they
            // are done.
            image->resize(picture.size());
            shownFiles[i] = file;
        }
        if (own && !own->missing.isEmpty())
            Messages::Error(QStringLiteral("تعذر تحميل صورة حالة الغرفة: ") + own->missing.first());
    }
    switch (member_.paintHint) {
        case RackPaintHint::Description:
            image->setToolTip(hinttt);
            break;
        case RackPaintHint::Empty:
            image->setToolTip(QString());
            break;
        case RackPaintHint::PriceLine:
            // During a price-line repaint the text came with the row. Otherwise it is fetched for
            // this one room, with the same ending added.
            image->setToolTip(rowHint_
                                  ? *rowHint_
                                  : Room_Type_Hint(session_.db(), room) + QStringLiteral("\n\r"));
            break;
        case RackPaintHint::None:
            break;
    }
    // The no-entry cursor stays until the window closes.
    if (member_.noEntry.contains(code)) image->setCursor(Qt::ForbiddenCursor);
}

// Reads a room's guests and fills the panels. The member's query must contain the parameter X1,
// know a table or alias `tenantd`, and end where an Order By clause can follow. A room without
// guests gives no rows, and the texts are then made from an empty list.
void TRoomRack::Load_Room_Hint(const QString& room) {
    db::Query& q = member_.ownGuestQuery ? myqry1 : hintQuery_;
    q.Close();
    q.SQL.Clear();
    for (const QString& line : member_.guestQuery) q.SQL.Add(line);
    // Guests in the order they registered: the first, second and last rows
    // fill the panels, so the server's join order must not decide them.
    q.SQL.Add(QStringLiteral("Order By tenantd.ID"));
    // RoomNo is text: the room is bound as text, so its index is used.
    q.ParamByName(QStringLiteral("X1")) = room;
    q.Open();
    std::vector<RackGuestRow> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back({q.FieldByName(QStringLiteral("TenantN")).AsString(),
                        q.FieldByName(QStringLiteral("Nation")).AsString(),
                        q.FieldByName(member_.agencyColumn).AsString(),
                        q.FieldByName(QStringLiteral("EnterD")).AsString(),
                        q.FieldByName(QStringLiteral("RoomNo")).AsString()});
    q.Close();
    if (member_.guests == RackGuestPanels::EightWithPicture) {
        const auto eight = RackEightPanelTexts(rows);
        for (int i = 0; i < 8; ++i) SP[i]->setText(eight[i]);
        fitPanels();
        return;
    }
    const auto texts = RackGuestPanelTexts(rows, member_.thirdPanelLast, member_.narrowSecond);
    Panel1->setText(texts[0]);
    Panel3->setText(texts[1]);
    Panel4->setText(texts[2]);
    fitPanels();
}

// Shows a room's tooltip, guests and category picture. Mouse moves arrive in streams, so a repeat
// of the same room returns early unless `again` asks for a fresh read, as a press or Enter does.
void TRoomRack::hoverRoom(const QString& room, bool again) {
    const int i = cellIndex(room);
    if (i < 0) return;
    // The queries run only when the mouse reaches another room.
    if (!again && room == hovered_) return;
    hovered_ = room;
    if (member_.hint == RackRoomHint::PriceHint && member_.cells[i].priceHint) {
        // A unit that is no number has no price.
        bool number = false;
        room.toLongLong(&number);
        Images[i]->setToolTip(number ? Room_Type_Hint(session_.db(), room) : QString());
    }
    Load_Room_Hint(room);
    if (img1) Load_Category_Picture(room);
}

// Shows the picture named in the room's catalogue row. Callers must check `img1` first, because
// just the eight-panel layout creates it. The old picture is cleared at the start, so a failure
// never leaves another room's picture on view.
void TRoomRack::Load_Category_Picture(const QString& room) {
    img1->clear();
    db::Query& q = pictureQuery_;
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("Select xpic from roomcatag where room= :x1"));
    q.ParamByName(QStringLiteral("x1")) = room.toInt();
    q.Open();
    Genxpic = q.Eof() ? QString() : q.FieldByName(QStringLiteral("xpic")).AsString();
    // No catalogue row and an empty picture name are both ordinary cases and end here without a
    // message.
    if (Genxpic.isEmpty()) return;
    QPixmap picture;
    // A path that is not local is not opened. The picture stays null, and the room is reported
    // below like one whose file is missing.
    if (IsLocalFilePath(Genxpic)) {
        const QString local = RackFindFile(Genxpic);
        QFile file(local);
        if (!local.isEmpty() && file.open(QIODevice::ReadOnly))
            picture.loadFromData(file.readAll());
    }
    if (!picture.isNull()) {
        img1->setPixmap(picture);
        return;
    }
    // Told once per room while the rack is open; the frame stays empty.
    if (categoryReported_.contains(room)) return;
    categoryReported_.insert(room);
    Messages::Error(QStringLiteral("تعذر تحميل صورة فئة الغرفة %1: %2").arg(room, Genxpic));
}

// Shows one group and hides the others; -1 matches no index and so hides all of them. The panels
// are emptied first, since their guests may belong to a room that is about to disappear.
void TRoomRack::showGroup(int group) {
    clearPanels();
    for (int g = 0; g < int(Groups.size()); ++g) Groups[g]->setVisible(g == group);
    // The selected room may now be hidden, so the selection is dropped and the next arrow key
    // starts at the first visible room.
    selected_ = -1;
    placeMark();
}

// Selecting by key gives the same information as hovering with the mouse. The -1 that
// RackNextRoom() returns for a plan without visible rooms is ignored here.
void TRoomRack::selectRoom(int cell) {
    if (cell < 0 || cell >= int(Images.size())) return;
    selected_ = cell;
    placeMark();
    hoverRoom(member_.cells[cell].room);
}

void TRoomRack::placeMark() {
    if (!SelectionMark) return;
    // Asks whether the picture would show if the window did, so the answer is also right before
    // the window is on screen. A picture on a hidden group counts as hidden.
    if (selected_ < 0 || !Images[selected_]->isVisibleTo(this)) {
        SelectionMark->hide();
        return;
    }
    const QLabel* image = Images[selected_];
    QWidget* on = image->parentWidget();
    // The mark must share the picture's parent for their coordinates to agree. Changing the parent
    // hides a widget in Qt, hence the show() at the end.
    if (SelectionMark->parentWidget() != on) SelectionMark->setParent(on);
    // Three pixels wider on each side, cut off at the parent's edge: a 40 by 30 picture at (0, 50)
    // gets a mark at (0, 47) measuring 43 by 36.
    SelectionMark->setGeometry(image->geometry().adjusted(-3, -3, 3, 3) & on->rect());
    SelectionMark->raise();
    SelectionMark->show();
}

// Handles the arrows and Enter for the plan and returns true when the key is used up. Both
// keyPressEvent() and the event filter of the buttons call it.
bool TRoomRack::planKey(QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Right || key == Qt::Key_Left || key == Qt::Key_Down || key == Qt::Key_Up) {
        // Boxes are mapped to window coordinates, because pictures on different groups have
        // positions relative to different parents and could not be compared otherwise. Hidden
        // pictures go in as empty rectangles to keep the indices equal to the cells'.
        std::vector<QRect> boxes;
        for (const QLabel* image : Images)
            boxes.push_back(image->isVisibleTo(this)
                                ? QRect(image->mapTo(this, QPoint(0, 0)), image->size())
                                : QRect());
        selectRoom(RackNextRoom(boxes, selected_, key));
        // The plan has the keys now: Enter answers the room, not a button.
        if (QWidget* focused = focusWidget()) focused->clearFocus();
        return true;
    }
    // Enter belongs to the room only while no control has the focus; a focused button keeps its
    // usual answer through QDialog.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && selected_ >= 0 && !focusWidget()) {
        // What a click on the picture does: a room that answers the press
        // shows its guests again; the others do nothing.
        const RackRoomCell& c = member_.cells[selected_];
        if (c.pressHover) hoverRoom(c.room, true);
        return true;
    }
    return false;
}

// The member's own keys come first, so they can override the arrows and QDialog's handling of
// Escape and Enter.
void TRoomRack::keyPressEvent(QKeyEvent* e) {
    // The key alone decides; the modifiers are not looked at.
    for (const RackKey& k : member_.keys) {
        if (k.key != e->key()) continue;
        pressOrDo(k);
        return;
    }
    if (planKey(e)) return;
    QDialog::keyPressEvent(e);
}

// Empties all guest panels and the category picture and returns the layout to the plan.
void TRoomRack::clearPanels() {
    Panel1->clear();
    Panel3->clear();
    Panel4->clear();
    for (QLabel* panel : SP) panel->clear();
    fitPanels();
    if (img1) img1->clear();
    // Without this, moving back to the room just left would count as no change and its panels
    // would stay empty.
    hovered_.clear();
}

void TRoomRack::hoverBand(int band) {
    if (band >= 0 && band < int(member_.bands.size()) && member_.bands[band].clearsPanels)
        clearPanels();
}

// Receives the events of the pictures, bands, hovering labels and the close and sub-rack buttons.
// Returning true swallows an event; the rest are passed on after their hover has been handled.
bool TRoomRack::eventFilter(QObject* watched, QEvent* e) {
    if (watched == CloseButton && CloseButton &&
        (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space)
        return true;
    // The arrows move over the plan from a focused button too.
    if (e->type() == QEvent::KeyPress && (watched == CloseButton || watched == SubRackButton) &&
        planKey(static_cast<QKeyEvent*>(e)))
        return true;
    const bool move = e->type() == QEvent::MouseMove;
    const bool press = e->type() == QEvent::MouseButtonPress;
    if (move || press) {
        // The watched object is found by its position, which is also the index of its cell. Mouse
        // tracking alone does not decide: moves arrive with a button held down even where tracking
        // is off, so the cell's own flags are tested again.
        for (int i = 0; i < int(Images.size()); ++i) {
            const RackRoomCell& c = member_.cells[i];
            if (watched == Images[i]) {
                if (move && c.hover) hoverRoom(c.room);
                if (press && c.pressHover) hoverRoom(c.room, true);
            } else if (watched == Labels[i] && move && c.labelHover) {
                hoverRoom(c.room);
            }
        }
        if (move)
            for (int i = 0; i < int(Shapes.size()); ++i)
                if (watched == Shapes[i]) hoverBand(i);
    }
    return QDialog::eventFilter(watched, e);
}

void TRoomRack::openDialog(const QString& className) {
    WindowRegistry::Open(className, session_, this);
    // What the operator has just changed shows at once.
    Refresh_Pc_Status();
}

void TRoomRack::N3Click() {
    openDialog(QStringLiteral("TApplicationForm"));
}

void TRoomRack::N13Click() {
    openDialog(QStringLiteral("TStatus"));
}

void TRoomRack::N2Click() {
    reject();
}

void TRoomRack::SpeedButton1Click() {
    reject();
}

void TRoomRack::B3Click() {
    reject();
}

// Opens the member's sub rack over this one. The new window is created without a member and gets
// it in the callback, from a copy of the name that does not depend on this window's record. The
// repaint afterwards picks up states changed in the meantime.
void TRoomRack::openSubRack() {
    const QString sub = member_.subRack;
    Forms::OpenMade<TRoomRack>(this, SubRoomRack, new TRoomRack(session_, this),
                               [sub](TRoomRack& w) { w.setMember(sub); });
    Refresh_Pc_Status();
}
