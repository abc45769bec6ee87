#include "rack/TRoomRack.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "core/TMF.h"
#include "core/WindowRegistry.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

TRoomRack* RoomRack = nullptr;
TRoomRack* SubRoomRack = nullptr;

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

QPixmap RackPictureLoader::read(const QString& programPath) {
    const QString local = RackFindFile(programPath);
    QPixmap picture;
    QFile file(local);
    if (local.isEmpty() || !file.open(QIODevice::ReadOnly) || !picture.loadFromData(file.readAll()))
        missing << programPath;
    return picture;
}

QPixmap RackPictureLoader::load(const QString& file) {
    const auto known = loaded_.constFind(file);
    if (known != loaded_.constEnd()) return *known;
    const QString data = QStringLiteral("C:\\Hotel\\Data\\") + file;
    QPixmap picture;
    switch (source_) {
        case RackPictureSource::DataFolder:
            if (!RackFindFile(data).isEmpty()) picture = read(data);
            break;
        case RackPictureSource::DataFolderOrZ:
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

namespace {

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

QKeySequence KeyOf(const QString& key) {
    if (key == QLatin1String("Esc")) return QKeySequence(Qt::Key_Escape);
    return QKeySequence(key);
}

}  // namespace

TRoomRack::TRoomRack(QWidget* owner, const QString& member)
    : QDialog(owner), owner_(owner), MyQuery1(&MF->MyConnection1) {
    setObjectName(QStringLiteral("TRoomRack"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (!member.isEmpty()) setMember(member);
}

bool TRoomRack::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == RackMemberProperty) {
        try {
            setMember(property(RackMemberProperty).toString());
        } catch (const std::exception& error) {
            // Shown when the window would show; the window then closes.
            notBuilt_ = QString::fromUtf8(error.what());
        }
    }
    return QDialog::event(e);
}

void TRoomRack::setMember(const QString& className) {
    if (built_) return;
    member_ = LoadRackMember(className);
    build();
}

void TRoomRack::build() {
    built_ = true;
    const RackMember& m = member_;
    setObjectName(m.className);
    setWindowTitle(m.caption);
    setFont(m.font);
    setFixedSize(m.client);

    for (int i = 0; i < int(m.bands.size()); ++i) {
        auto* band = new RackBand(this);
        band->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        band->setGeometry(m.bands[i].rect);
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
        cellByRoom_.insert(c.room, i);
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setGeometry(c.picture);
        image->setMouseTracking(c.hover);
        image->installEventFilter(this);
        Images.push_back(image);
        shownFiles << QString();
    }
    for (int i = 0; i < int(m.cells.size()); ++i) {
        const RackRoomCell& c = m.cells[i];
        auto* label = new QLabel(c.text, this);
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
    std::array<QLabel**, 3> panels = {&Panel1, &Panel3, &Panel4};
    const char* names[] = {"Panel1", "Panel3", "Panel4"};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QLatin1String(names[i]));
        panel->setFont(m.panelFont);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setGeometry(m.panels[i]);
        *panels[i] = panel;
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
    }
    if (!m.subRack.isEmpty()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SpeedButton1"));
        b->setAutoRaise(true);
        b->setIcon(DownArrow(QColor(200, 0, 0)));
        b->setIconSize(QSize(32, 48));
        b->setGeometry(m.subRackButton);
        connect(b, &QToolButton::clicked, this, &TRoomRack::openSubRack);
        SubRackButton = b;
    }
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
            default:
                connect(a, &QAction::triggered, this, &TRoomRack::N2Click);
                break;
        }
        // A popup that is not attached to the window offers neither its
        // entries nor their keys.
        if (m.popupAttached) addAction(a);
    }
}

void TRoomRack::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (shown_) return;
    shown_ = true;
    if (!built_) {
        if (!notBuilt_.isEmpty()) Messages::Error(notBuilt_);
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    QRect area;
    if (!member_.centredOnDesktop && owner_)
        area = owner_->window()->frameGeometry();
    else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid()) move(area.center() - rect().center());
    FormActivate();
}

void TRoomRack::contextMenuEvent(QContextMenuEvent* e) {
    if (member_.popupAttached && PopupMenu1) PopupMenu1->exec(e->globalPos());
}

void TRoomRack::FormActivate() {
    Refresh_Pc_Status();
}

void TRoomRack::Refresh_Pc_Status() {
    if (!built_) return;
    ++repaints;
    MyQuery1.Close();
    MyQuery1.SQL.Clear();
    MyQuery1.SQL.Add(member_.statusQuery);
    for (const auto& [name, value] : member_.statusParams) MyQuery1.ParamByName(name) = value;
    MyQuery1.Open();
    RackPictureLoader pictures(member_.source, MF->GenImgPath);
    pictures_ = &pictures;
    const bool description = member_.paintHint == RackPaintHint::Description;
    for (MyQuery1.First(); !MyQuery1.Eof(); MyQuery1.Next()) {
        bool number = false;
        const qint64 room =
            MyQuery1.FieldByName(QStringLiteral("Room")).AsString().trimmed().toLongLong(&number);
        if (!number) continue;  // a room that is no number is on no plan
        const int code = int(MyQuery1.FieldByName(QStringLiteral("STATUS")).AsInteger());
        if (description) hinttt = MyQuery1.FieldByName(QStringLiteral("description")).AsString();
        if (member_.paints(code)) paint(code, QString::number(room));
    }
    pictures_ = nullptr;
    hovered_.clear();
    if (!pictures.missing.isEmpty())
        Messages::Error(QStringLiteral("تعذر تحميل صور حالة الغرف التالية، فبقيت غرفها على صورها "
                                       "السابقة:\n") +
                        pictures.missing.join(QLatin1Char('\n')));
}

int TRoomRack::cellIndex(const QString& room) const {
    return cellByRoom_.value(room, -1);
}

void TRoomRack::paint(int code, const QString& room) {
    const int i = cellIndex(room);
    if (i < 0 || !member_.paints(code)) return;
    QLabel* image = Images[i];
    const QString file = member_.pictureFile(code);
    if (!file.isEmpty()) {
        std::unique_ptr<RackPictureLoader> own;
        RackPictureLoader* loader = pictures_;
        if (!loader) {
            own = std::make_unique<RackPictureLoader>(member_.source, MF->GenImgPath);
            loader = own.get();
        }
        const QPixmap picture = loader->load(file);
        if (!picture.isNull()) {
            image->setPixmap(picture);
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
            image->setToolTip(Room_Type_Hint(MF->MyConnection1, room) + QStringLiteral("\n\r"));
            break;
        case RackPaintHint::None:
            break;
    }
    // The no-entry cursor stays until the window closes.
    if (member_.noEntry.contains(code)) image->setCursor(Qt::ForbiddenCursor);
}

void TRoomRack::Load_Room_Hint(int room) {
    db::Query& q = MF->MyQuery2;
    q.Close();
    q.SQL.Clear();
    for (const QString& line : member_.guestQuery) q.SQL.Add(line);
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
    const auto texts = RackGuestPanelTexts(rows, member_.thirdPanelLast, member_.narrowSecond);
    Panel1->setText(texts[0]);
    Panel3->setText(texts[1]);
    Panel4->setText(texts[2]);
}

void TRoomRack::hoverRoom(const QString& room, bool again) {
    const int i = cellIndex(room);
    if (i < 0) return;
    // The queries run only when the mouse reaches another room.
    if (!again && room == hovered_) return;
    hovered_ = room;
    if (member_.hint == RackRoomHint::PriceHint && member_.cells[i].priceHint)
        Images[i]->setToolTip(Room_Type_Hint(MF->MyConnection1, room));
    Load_Room_Hint(room.toInt());
}

void TRoomRack::clearPanels() {
    Panel1->clear();
    Panel3->clear();
    Panel4->clear();
    hovered_.clear();
}

void TRoomRack::hoverBand(int band) {
    if (band >= 0 && band < int(member_.bands.size()) && member_.bands[band].clearsPanels)
        clearPanels();
}

bool TRoomRack::eventFilter(QObject* watched, QEvent* e) {
    const bool move = e->type() == QEvent::MouseMove;
    const bool press = e->type() == QEvent::MouseButtonPress;
    if (move || press) {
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
    WindowRegistry::Open(className, this);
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

void TRoomRack::openSubRack() {
    const QString sub = member_.subRack;
    Forms::Open<TRoomRack>(this, SubRoomRack, [sub](TRoomRack& w) { w.setMember(sub); });
    Refresh_Pc_Status();
}
