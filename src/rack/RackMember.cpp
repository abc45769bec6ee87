/*
 * Reads the description of a room rack from a JSON resource into a RackMember, and prepares the
 * guest texts and panel positions shown with it. Loading goes key by key: most absent values fall
 * back to a default, while the choices turned into enums must be present and known, otherwise
 * loading throws. The remaining functions hold no state; they turn guest rows into lines for three
 * or eight panels and move panels down when one above them needs more height.
 */
#include "rack/RackMember.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <algorithm>
#include <stdexcept>

// Built on first use and then shared by reference. The size is part of the type, so adding a
// status means raising the 6 here and in the declaration as well.
const std::array<RoomStatusPicture, 6>& RoomStatusPictures() {
    static const std::array<RoomStatusPicture, 6> pictures = {{
        {RoomStatusCode::Vacant, "TurnOff", "Blue.JPG"},
        {RoomStatusCode::Occupied, "TurnOn", "Red.JPG"},
        {RoomStatusCode::Preparation, "Turnmaint", "maintenance.JPG"},
        {RoomStatusCode::Maintenance, "TurnService", "Service.JPG"},
        {RoomStatusCode::Reserved, "TurnReserved", "Reserved.JPG"},
        {RoomStatusCode::Blocked, "TurnBLOCKED", "BLOCKED.JPG"},
    }};
    return pictures;
}

// Looks only in this member's own pictures, not in the common table above. A code without an entry
// gives a null string, so callers should test for an empty name before using it.
QString RackMember::pictureFile(int code) const {
    const auto it = pictures.find(code);
    return it == pictures.end() ? QString() : it->second;
}

// Compares the room text exactly, including case, and returns the first match if a room is listed
// twice. The pointer leads into cells, so it must not be kept across a change to that list; null
// means no such room.
const RackRoomCell* RackMember::cell(const QString& room) const {
    for (const RackRoomCell& c : cells)
        if (c.room == room) return &c;
    return nullptr;
}

namespace {

// The ":/" prefix makes this a Qt resource path: the descriptions are built into the program
// rather than read from disk.
const QString MembersFolder = QStringLiteral(":/rack/members/");

// The four numbers are x, y, width and height, not two corners. Any other count, or a missing
// value, gives a null rectangle.
QRect rectOf(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    if (a.size() != 4) return {};
    return QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
}

// "window" names the window font.
QFont fontOf(const QJsonValue& v, const QFont& window) {
    // Anything but an object, including a missing key, takes the fallback font handed in.
    if (!v.isObject()) return window;
    const QJsonObject o = v.toObject();
    QFont f(o.value(QStringLiteral("family")).toString());
    // The size is in pixels, so the text keeps its proportion to the pixel rectangles of the rack
    // whatever the screen's dpi.
    f.setPixelSize(o.value(QStringLiteral("px")).toInt(11));
    f.setBold(o.value(QStringLiteral("bold")).toBool());
    return f;
}

// Matches the name exactly, including case. A missing key reads as an empty text, matches no name
// and throws too, which makes these keys compulsory. Calls have to spell out E, since it cannot be
// deduced from the nested braces.
template <class E>
E enumOf(const QJsonValue& v, std::initializer_list<std::pair<const char*, E>> names,
         const QString& file) {
    for (const auto& [name, value] : names)
        if (v.toString() == QLatin1String(name)) return value;
    throw std::runtime_error(QStringLiteral("قيمة غير معروفة «%1» في بيانات خريطة الغرف %2")
                                 .arg(v.toString(), file)
                                 .toStdString());
}

}  // namespace

// Returns a complete member or throws std::runtime_error: for a missing resource, for malformed
// JSON or for an unknown enum name. The message is UTF-8, so show it through QString::fromUtf8.
RackMember LoadRackMember(const QString& className) {
    const QString path = MembersFolder + className + QStringLiteral(".json");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("لا توجد بيانات خريطة الغرف %1").arg(className).toStdString());
    QJsonParseError error;
    // Malformed input yields an empty object here, which is harmless because the error is tested
    // before anything is read from it.
    const QJsonObject o = QJsonDocument::fromJson(file.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(QStringLiteral("بيانات خريطة الغرف %1 غير صالحة: %2")
                                     .arg(className, error.errorString())
                                     .toStdString());
    // A missing key gives an undefined value, and the conversions below turn that into an empty
    // text, 0, false or the default they are given.
    auto at = [&o](const char* key) { return o.value(QLatin1String(key)); };

    RackMember m;
    m.className = at("class").toString();
    for (const QJsonValue& c : at("codes").toArray())
        m.codes.push_back(
            {c[QStringLiteral("code")].toString(), c[QStringLiteral("anyCase")].toBool()});
    m.caption = at("caption").toString();
    const QJsonArray client = at("client").toArray();
    m.client = QSize(client.at(0).toInt(), client.at(1).toInt());
    m.centredOnDesktop = at("position").toString() == QLatin1String("desktop");
    // The window font has to be read first, because the label and panel fonts fall back to it.
    m.font = fontOf(at("font"), QFont());
    m.labelFont = fontOf(at("labelFont"), m.font);
    m.panelFont = fontOf(at("panelFont"), m.font);
    // A band without a group gets -1, which keeps it apart from one that names group 0.
    for (const QJsonValue& b : at("bands").toArray())
        m.bands.push_back({rectOf(b[QStringLiteral("rect")]), b[QStringLiteral("clears")].toBool(),
                           b[QStringLiteral("group")].toInt(-1)});
    for (const QJsonValue& c : at("cells").toArray()) {
        RackRoomCell cell;
        cell.room = c[QStringLiteral("room")].toString();
        // The room number doubles as the caption when no text is given; an explicitly empty text
        // stays empty.
        cell.text = c[QStringLiteral("text")].toString(cell.room);
        cell.picture = rectOf(c[QStringLiteral("picture")]);
        const QJsonArray label = c[QStringLiteral("label")].toArray();
        cell.label = QPoint(label.at(0).toInt(), label.at(1).toInt());
        // Hover and price hint are on unless the data turns them off; label hover and press are
        // off unless it turns them on.
        cell.hover = c[QStringLiteral("hover")].toBool(true);
        cell.labelHover = c[QStringLiteral("labelHover")].toBool(false);
        cell.pressHover = c[QStringLiteral("press")].toBool(false);
        cell.priceHint = c[QStringLiteral("priceHint")].toBool(true);
        cell.group = c[QStringLiteral("group")].toInt(-1);
        m.cells.push_back(cell);
    }
    m.labelOverPicture = at("labelOverPicture").toBool(false);
    m.statusQuery = at("statusQuery").toString();
    const QJsonObject params = at("statusParams").toObject();
    for (auto it = params.begin(); it != params.end(); ++it)
        m.statusParams[it.key()] = it.value().toInt();
    const QJsonObject pictures = at("pictures").toObject();
    // JSON keys are texts, so the status code is parsed from the key: "3" becomes 3. A key that is
    // not a number would be stored under 0.
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        m.pictures[it.key().toInt()] = it.value().toString();
    m.source =
        enumOf<RackPictureSource>(at("source"),
                                  {{"DataFolder", RackPictureSource::DataFolder},
                                   {"DataFolderOrZ", RackPictureSource::DataFolderOrZ},
                                   {"DataFolderUnchecked", RackPictureSource::DataFolderUnchecked},
                                   {"ImageFolderSetting", RackPictureSource::ImageFolderSetting}},
                                  className);
    // A rack without hints still has to say "None"; leaving the key out throws.
    m.hint = enumOf<RackRoomHint>(at("hint"),
                                  {{"None", RackRoomHint::None},
                                   {"PriceHint", RackRoomHint::PriceHint},
                                   {"StatusDescriptionHint", RackRoomHint::StatusDescriptionHint}},
                                  className);
    m.paintHint = enumOf<RackPaintHint>(at("paintHint"),
                                        {{"None", RackPaintHint::None},
                                         {"Description", RackPaintHint::Description},
                                         {"Empty", RackPaintHint::Empty},
                                         {"PriceLine", RackPaintHint::PriceLine}},
                                        className);
    for (const QJsonValue& c : at("noEntry").toArray()) m.noEntry.insert(c.toInt());
    const QJsonObject standBy = at("standBy").toObject();
    m.standBy = standBy.value(QStringLiteral("file")).toString();
    for (const QJsonValue& c : standBy.value(QStringLiteral("except")).toArray())
        m.standByExcept.insert(c.toInt());
    const QJsonObject walk = at("walk").toObject();
    for (const QJsonValue& n : walk.value(QStringLiteral("order")).toArray())
        m.walkOrder.push_back(n.toInt());
    m.guests = enumOf<RackGuestPanels>(at("guests"),
                                       {{"ThreePlain", RackGuestPanels::ThreePlain},
                                        {"ThreeLabelled", RackGuestPanels::ThreeLabelled},
                                        {"EightWithPicture", RackGuestPanels::EightWithPicture}},
                                       className);
    for (const QJsonValue& l : at("guestQuery").toArray()) m.guestQuery << l.toString();
    m.agencyColumn = at("agencyColumn").toString();
    // Only the exact word "third" selects the third guest; any other value, or none, means the
    // last one.
    m.thirdPanelLast = at("thirdPanel").toString() != QLatin1String("third");
    m.narrowSecond = at("narrowSecond").toBool();
    const QJsonArray panels = at("panels").toArray();
    // Bounded by the array as well as by the data, so surplus rectangles are ignored and absent
    // ones keep their initial value.
    for (int i = 0; i < 3 && i < panels.size(); ++i) m.panels[i] = rectOf(panels.at(i));
    m.bevel = rectOf(at("bevel"));
    m.emptyPanel = rectOf(at("emptyPanel"));
    const QJsonArray eight = at("panels8").toArray();
    for (int i = 0; i < 8 && i < eight.size(); ++i) m.eightPanels[i] = rectOf(eight.at(i));
    m.categoryPicture = rectOf(at("categoryPicture"));
    m.ownGuestQuery = at("ownGuestQuery").toBool();
    m.popupAttached = at("popupAttached").toBool();
    // Entries keep the order of the data. Separators are entries as well and need their action
    // like the others.
    for (const QJsonValue& e : at("popup").toArray()) {
        RackPopupEntry entry;
        entry.action =
            enumOf<RackPopupEntry::Action>(e[QStringLiteral("action")],
                                           {{"checkin", RackPopupEntry::Action::CheckIn},
                                            {"status", RackPopupEntry::Action::RoomStatus},
                                            {"exit", RackPopupEntry::Action::Exit},
                                            {"group", RackPopupEntry::Action::Group},
                                            {"separator", RackPopupEntry::Action::Separator}},
                                           className);
        entry.caption = e[QStringLiteral("caption")].toString();
        entry.key = e[QStringLiteral("key")].toString();
        entry.repaints = e[QStringLiteral("repaints")].toBool();
        entry.group = e[QStringLiteral("group")].toInt(-1);
        m.popup.push_back(entry);
    }
    const QJsonObject close = at("close").toObject();
    // A rack without a close control has to state "none", since an absent "close" object would end
    // in an unknown name.
    m.close = enumOf<RackCloseControl>(close.value(QStringLiteral("control")),
                                       {{"none", RackCloseControl::None},
                                        {"SpeedButton1", RackCloseControl::SpeedButton1},
                                        {"B3", RackCloseControl::B3}},
                                       className);
    m.closeRect = rectOf(close.value(QStringLiteral("rect")));
    m.closeFirstInTab = close.value(QStringLiteral("firstInTab")).toBool();
    const QJsonObject sub = at("subRack").toObject();
    m.subRack = sub.value(QStringLiteral("class")).toString();
    m.subRackButton = rectOf(sub.value(QStringLiteral("rect")));
    const QJsonObject bar = at("statusBar").toObject();
    m.statusBar = rectOf(bar.value(QStringLiteral("rect")));
    for (const QJsonValue& p : bar.value(QStringLiteral("panels")).toArray())
        m.statusBarPanels.push_back({p[0].toString(), p[1].toInt()});
    const QJsonArray colour = at("colour").toArray();
    // Set only when there are exactly three parts, red, green and blue; otherwise the colour keeps
    // its initial value.
    if (colour.size() == 3)
        m.colour = QColor(colour.at(0).toInt(), colour.at(1).toInt(), colour.at(2).toInt());
    for (const QJsonValue& g : at("groups").toArray()) {
        RackGroup group;
        group.name = g[QStringLiteral("name")].toString();
        group.rect = rectOf(g[QStringLiteral("rect")]);
        // Groups start visible unless the data says otherwise.
        group.shown = g[QStringLiteral("shown")].toBool(true);
        const QJsonObject button = g[QStringLiteral("button")].toObject();
        group.button = button.value(QStringLiteral("name")).toString();
        group.buttonRect = rectOf(button.value(QStringLiteral("rect")));
        // A missing target becomes -1, so that it is not mistaken for group 0.
        group.shows = button.value(QStringLiteral("shows")).toInt(-1);
        group.arrowUp = button.value(QStringLiteral("arrow")).toString() == QLatin1String("up");
        m.groups.push_back(group);
    }
    for (const QJsonValue& k : at("keys").toArray()) {
        RackKey key;
        const QKeySequence seq(k[QStringLiteral("key")].toString());
        // Only the key itself is kept; modifiers are dropped, so "Ctrl+F5" is stored as F5. The
        // empty test comes first because an empty sequence has no element 0 to read.
        key.key = seq.isEmpty() ? 0 : seq[0].key();
        // Sets Escape directly, whatever the sequence parser made of the text.
        if (k[QStringLiteral("key")].toString() == QLatin1String("Esc")) key.key = Qt::Key_Escape;
        key.action = enumOf<RackKey::Action>(
            k[QStringLiteral("action")],
            {{"close", RackKey::Action::Close}, {"group", RackKey::Action::Group}}, className);
        key.group = k[QStringLiteral("group")].toInt(-1);
        m.keys.push_back(key);
    }
    return m;
}

// Cuts the five characters of ".json" from the file names, which leaves names that LoadRackMember
// accepts.
QStringList RackMemberClasses() {
    QStringList out;
    for (const QString& f : QDir(MembersFolder).entryList({QStringLiteral("*.json")}, QDir::Files))
        out << f.chopped(5);
    return out;
}

// The gap before name, nation, agency and date is four blanks, or one when narrow. A separate
// blank follows name, nation and agency, so fields after the name stand five blanks apart, or two
// when narrow.
QString RackGuestLine(const RackGuestRow& row, bool narrow) {
    const QString gap = narrow ? QStringLiteral(" ") : QStringLiteral("    ");
    const QString blank = QStringLiteral(" ");
    return QStringLiteral("الغرفة ") + row.room + QStringLiteral("=> ") + gap + row.name + blank +
           gap + row.nation + blank + gap + row.agency + blank + gap + row.enterDate;
}

// Panels without a guest stay empty. With five guests the panels show 1, 2 and 5 if thirdPanelLast
// is set, otherwise 1, 2 and 3.
std::array<QString, 3> RackGuestPanelTexts(const std::vector<RackGuestRow>& rows,
                                           bool thirdPanelLast, bool narrowSecond) {
    std::array<QString, 3> texts;
    if (rows.empty()) return texts;
    texts[0] = RackGuestLine(rows[0]);
    // The narrow form applies only with exactly two guests; a third one brings back the wide gaps.
    if (rows.size() >= 2) texts[1] = RackGuestLine(rows[1], narrowSecond && rows.size() == 2);
    if (rows.size() >= 3) texts[2] = RackGuestLine(thirdPanelLast ? rows.back() : rows[2]);
    return texts;
}

// Without the leading word and with smaller gaps than the three-panel line: two blanks between
// name, nation and agency, three before the date.
QString RackEightGuestLine(const RackGuestRow& row) {
    const QString blank = QStringLiteral(" ");
    return row.room + QStringLiteral("=> ") + blank + row.name + blank + blank + row.nation +
           blank + blank + row.agency + blank + QStringLiteral("  ") + row.enterDate;
}

// The first seven guests appear in order and the eighth panel takes the last one: of twelve
// guests, 1 to 7 and 12 are shown. With exactly eight, the last is simply the eighth.
std::array<QString, 8> RackEightPanelTexts(const std::vector<RackGuestRow>& rows) {
    std::array<QString, 8> texts;
    for (int i = 0; i < 7 && i < int(rows.size()); ++i) texts[i] = RackEightGuestLine(rows[i]);
    if (rows.size() >= 8) texts[7] = RackEightGuestLine(rows.back());
    return texts;
}

// Grows panels to the heights in needs and pushes down those below in the same column. Two panels
// 20 high at y 0 and 20 with needs 50 and 10: the first becomes 50 high, the second moves by 30 to
// y 50 and keeps its 20, and extra is 30. The result keeps the index order of home.
std::vector<QRect> RackPanelsFitted(const std::vector<QRect>& home, const std::vector<int>& needs,
                                    int* extra) {
    const int n = int(home.size());
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    // Working from top to bottom ensures that the panels above are already placed when a lower one
    // looks at them. Sorting indexes leaves home itself untouched.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return home[a].top() < home[b].top(); });
    std::vector<QRect> placed(home);
    int lowestHome = 0, lowest = 0;
    for (int k = 0; k < n; ++k) {
        const int i = order[k];
        // moved down by the panels above it, in its column, that grew
        int shift = 0;
        // Takes the largest shift rather than the sum, since a placed panel already carries the
        // shifts of those above it. Sharing any part of the width counts as the same column.
        for (int m = 0; m < k; ++m) {
            const int j = order[m];
            const bool column =
                home[j].left() <= home[i].right() && home[i].left() <= home[j].right();
            // Compares home positions, not placed ones, so growth does not change which panel
            // counts as being above another.
            if (column && home[j].bottom() <= home[i].top())
                shift = std::max(shift, placed[j].bottom() - home[j].bottom());
        }
        placed[i] = home[i].translated(0, shift);
        // A panel does not shrink below its home height, and one without an entry in needs keeps
        // that height.
        placed[i].setHeight(std::max(home[i].height(), i < int(needs.size()) ? needs[i] : 0));
        lowestHome = std::max(lowestHome, home[i].bottom());
        lowest = std::max(lowest, placed[i].bottom());
    }
    // How much further down the lowest panel now reaches, for a caller that has to enlarge the
    // surroundings. Null may be passed when this is not wanted; without panels it is 0.
    if (extra) *extra = n > 0 ? std::max(0, lowest - lowestHome) : 0;
    return placed;
}
