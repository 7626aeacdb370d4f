#include "form1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "accessibility.h"
#include "announcer.h"
#include "caption_fit.h"
#include "form1_layout.h"
#include "maker_identity.h"
#include "widgets.h"

#if defined(FENDU_WITH_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <QGuiApplication>
#endif

namespace {

using fendu::RtdType;
using fendu::TcType;
using namespace fendu::ui;

const QString kWindowTitle = QStringLiteral("热电偶、热电阻分度表");
const QString kNoticeTitle = QStringLiteral("提示");
const QString kOkText = QStringLiteral("确定");
const QString kOutOfRangeMessage = QStringLiteral("超出使用范围！");
const QString kChooseTypeMessage = QStringLiteral("请选择热电偶类型！");

// What a screen reader announces for the controls a user reaches: the name from what the window
// shows beside the control, and what the control does. A radio button is named by its type.
struct AccessibleTextRow {
    const char* control;
    const char* name;  // empty: the control's own caption
    const char* description;
};

constexpr AccessibleTextRow kAccessibleTexts[] = {
    {"Combo1", "热电偶分度号", "选择热电偶类型，下方显示其材料与测量范围"},
    {"Text1", "热电偶温度（℃）", "输入温度，热电势随之换算"},
    {"Text2", "热电势（mV）", "输入热电势，温度随之换算"},
    {"Text3", "热电阻温度（℃）", "输入温度，阻值随之换算"},
    {"Text4", "热电阻阻值（Ω）", "输入阻值，温度随之换算"},
    {"Label19", "", "在浏览器中打开制造商网站"},
};
constexpr const char* kOptionGroupName = "热电阻分度号";
constexpr const char* kOptionDescription = "选择热电阻类型，温度回到 0 ℃，阻值显示其标称值";

// The data block of each thermocouple type beside the type list: Label18, Label4, Label5,
// Label6, Label7, and which of the tildes Label8(0), Label8(2), Label8(3) shows between the two
// numbers of the range texts.
struct TcTypeLabelRow {
    TcType type;
    const char* letter;
    const char* materials;
    const char* old_name;
    const char* celsius_range;
    const char* emf_range;
    bool tilde0;
    bool tilde2;
    bool tilde3;
};

// clang-format off
constexpr TcTypeLabelRow TcTypeLabels[] = {
    {TcType::S, "S", "铂铑10-铂",   "旧称:LB-3",  "-50  1799.9℃", "-0.236  19.168mV", true,  false, false},
    {TcType::R, "R", "铂铑13-铂",   "",           "-50  1775.1℃", "-0.227  21.192mV", true,  false, false},
    {TcType::B, "B", "铂铑30-铂铑6", "旧称:LL-2",  "50  1820℃",    "0.001  13.820mV",  false, true,  false},
    {TcType::K, "K", "镍铬-镍硅",   "旧称：EU-2", "-150  1372℃",  "-4.917  54.873mV", false, true,  false},
    {TcType::N, "N", "镍铬硅-镍硅", "",           "-200  1372℃",  "-3.991  50.084mV", false, true,  false},
    {TcType::E, "E", "镍铬-铜镍",   "",           "-270  1000℃",  "-9.835  76.372mV", false, true,  false},
    {TcType::J, "J", "铁-铜镍",     "",           "-210  1200℃",  "-8.095  69.553mV", false, true,  false},
    {TcType::T, "T", "铜-铜镍",     "旧称:CK",    "-270  400℃",   "-6.258  20.872mV", false, false, true},
};
// clang-format on
static_assert(std::size(TcTypeLabels) == fendu::kTcTypes.size());

const TcTypeLabelRow& TcTypeLabelsOf(TcType type) {
    return *std::find_if(std::begin(TcTypeLabels), std::end(TcTypeLabels),
                         [type](const TcTypeLabelRow& row) { return row.type == type; });
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) { return text.toStdString(); }

// The maker's icon at its sizes, each decoded when the platform asks for it.
QIcon MakerIcon() { return QIcon(new PictureIconEngine(PictureSet(fendu::maker::kIconPictures))); }

// Qt's own texts (a box's context menu, the standard buttons) in Chinese like the rest of the
// window, whatever the user's locale. Without Debian's Qt translations they stay English.
std::unique_ptr<QTranslator> InstallQtChinese() {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

const ControlRow& ControlRowOf(const QWidget* control) {
    const std::span<const ControlRow> rows = ControlTable();
    return *std::find_if(rows.begin(), rows.end(), [control](const ControlRow& row) {
        return control->objectName() == QString::fromUtf8(row.name);
    });
}

QColor ResolveColour(const Colour& colour, const QPalette& palette) {
    switch (colour.kind) {
        case Colour::Kind::kRgb:
            return QColor::fromRgb(colour.rgb);
        case Colour::Kind::kSystem:
            return palette.color(GroupFor(colour.system), RoleFor(colour.system));
        case Colour::Kind::kDefault:
            break;
    }
    return {};
}

Qt::Alignment AlignmentFor(Align align) {
    switch (align) {
        case Align::kCentre:
            return Qt::AlignHCenter;
        case Align::kRight:
            return Qt::AlignRight;
        case Align::kLeft:
            break;
    }
    return Qt::AlignLeft;
}

QString CaptionText(const ControlRow& row) {
    switch (row.caption) {
        case Caption::kMakerCompany:
            return QString::fromUtf8(fendu::maker::kCompany);
        case Caption::kMakerBrand:
            return QString::fromUtf8(fendu::maker::kBrand);
        case Caption::kMakerWebAddress:
            return DisplayedWebAddress(QString::fromUtf8(fendu::maker::kWebAddress));
        case Caption::kText:
        case Caption::kMakerLogo:
            break;
    }
    return QString::fromUtf8(row.text);
}

// Sets the text colour (role for text, palette fore role) and, for opaque controls, the
// background of one control from its row.
void ApplyColours(QWidget* control, const ControlRow& row, QPalette::ColorRole fore_role,
                  std::initializer_list<QPalette::ColorRole> back_roles) {
    QPalette palette = control->palette();
    const QPalette& window_palette = control->parentWidget()->palette();
    if (row.fore.kind != Colour::Kind::kDefault) {
        const QColor fore = ResolveColour(row.fore, window_palette);
        palette.setColor(QPalette::Active, fore_role, fore);
        palette.setColor(QPalette::Inactive, fore_role, fore);
    }
    if (row.back.kind != Colour::Kind::kDefault) {
        const QColor back = ResolveColour(row.back, window_palette);
        for (QPalette::ColorRole role : back_roles) palette.setColor(role, back);
    }
    control->setPalette(palette);
}

}  // namespace

// --- Notices ------------------------------------------------------------------------------------

MessageBoxNotices::MessageBoxNotices(QWidget* owner) : m_owner(owner) {}

namespace {

// Whether a window manager runs on the X screen of the window: it owns the selection WM_S<n> of
// screen n. A window manager gives the focus back to the window when a notice closes; without one
// nothing does, and the window has to take it back. False off X.
bool WindowManagerGivesFocusBack([[maybe_unused]] const QWidget& window) {
#if defined(FENDU_WITH_XCB) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1StringView("xcb")) return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    const auto xid = static_cast<xcb_window_t>(window.winId());
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, xid), nullptr);
    if (!tree) return false;
    const xcb_window_t root = tree->root;
    std::free(tree);
    int screen = 0;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    while (it.rem && it.data->root != root) {
        xcb_screen_next(&it);
        ++screen;
    }
    const std::string name = "WM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    if (!atom) return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!owner) return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
#else
    return false;
#endif
}

}  // namespace

void MessageBoxNotices::show(const QString& message) {
    const QPointer<QWidget> hadFocus = m_owner->focusWidget();
    QMessageBox box(m_owner);
    // A window of its own, which Qt paints in the desktop's colours: it takes the window's.
    box.setPalette(m_owner->palette());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(kNoticeTitle);
    box.setText(message);
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(kOkText);
    box.exec();
    if (hadFocus) {
        // Under a window manager the window must not activate itself: while the window manager
        // hands the focus on, the X server has it nowhere for a moment, and keys typed then are
        // lost, though Qt already takes the window for active.
        if (!WindowManagerGivesFocusBack(*m_owner)) m_owner->activateWindow();
        hadFocus->setFocus(Qt::OtherFocusReason);
    }
}

// --- The window ---------------------------------------------------------------------------------

Form1::Form1(Notices* notices, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ownNotices(notices ? nullptr : std::make_unique<MessageBoxNotices>(this)),
      m_notices(notices ? notices : m_ownNotices.get()),
      m_qtChinese(InstallQtChinese()) {
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("Form1"));
    setPalette(WindowPalette());
    setWindowTitle(kWindowTitle);
    setWindowIcon(MakerIcon());
    setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
    buildControls();
    formLoad();
}

Form1::~Form1() = default;

// The lines and controls of the layout tables, then what the controls need beyond their rows.
void Form1::buildControls() {
    buildLines();
    QWidget* option_group = buildOptionGroup();
    m_options = new QButtonGroup(this);
    for (const ControlRow& row : ControlTable()) buildControl(row, option_group);
    findControls();
    nameForScreenReaders();
    buildAnnouncer();
    setTabOrders();
    connectHandlers();
}

void Form1::buildLines() {
    for (const LineRow& row : LineTable()) {
        LineShape* line = row.colour.kind == Colour::Kind::kSystem
                              ? new LineShape(this, RoleFor(row.colour.system))
                              : new LineShape(this, QColor::fromRgb(row.colour.rgb));
        line->setObjectName(QString::fromUtf8(row.name));
        line->setGeometry(LineRect(row));
        MarkDecorative(line);
    }
}

// The radio buttons lie in a group of their own for a screen reader; it covers the window, so the
// buttons keep their places, and lies under every other control.
QWidget* Form1::buildOptionGroup() {
    auto* option_group = new ButtonGroupBox(this);
    option_group->setObjectName(QStringLiteral("OptionGroup"));
    option_group->setGeometry(rect());
    option_group->setAccessibleName(QString::fromUtf8(kOptionGroupName));
    return option_group;
}

// One control of its row: its kind, caption, colours, name, box and font; a caption is fitted.
void Form1::buildControl(const ControlRow& row, QWidget* option_group) {
    QWidget* control = nullptr;
    switch (row.kind) {
        case ControlKind::kComboBox: {
            auto* combo = new TypeList(this);
            combo->setEditable(false);
            ApplyColours(combo, row, QPalette::ButtonText, {QPalette::Button, QPalette::Base});
            control = combo;
            break;
        }
        case ControlKind::kTextBox: {
            auto* box = new EntryBox(this);
            box->setText(CaptionText(row));
            box->setAlignment(AlignmentFor(row.align) | Qt::AlignVCenter);
            ApplyColours(box, row, QPalette::Text, {QPalette::Base});
            control = box;
            break;
        }
        case ControlKind::kRadioButton: {
            auto* button = new QRadioButton(CaptionText(row), option_group);
            m_options->addButton(button, static_cast<int>(*row.rtd_type));
            control = button;
            break;
        }
        case ControlKind::kLabel:
        case ControlKind::kLinkLabel: {
            QLabel* label =
                row.kind == ControlKind::kLinkLabel ? new LinkLabel(this) : new QLabel(this);
            label->setText(CaptionText(row));
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(AlignmentFor(row.align) | Qt::AlignTop);
            label->setAutoFillBackground(row.opaque);
            ApplyColours(label, row, QPalette::WindowText, {QPalette::Window});
            control = label;
            break;
        }
        case ControlKind::kPicture: {
            control = new PictureBox(this, PictureSet(fendu::maker::kLogoPictures));
            MarkDecorative(control);
            break;
        }
    }
    control->setObjectName(QString::fromUtf8(row.name));
    control->setGeometry(ControlRect(row));
    if (row.font.face != FontFace::kNone) control->setFont(FontFor(row.font));
    if (row.kind == ControlKind::kLabel || row.kind == ControlKind::kLinkLabel ||
        row.kind == ControlKind::kRadioButton) {
        FitCaption(control, row);
    }
}

// The controls the handlers read and write.
void Form1::findControls() {
    m_combo1 = findChild<QComboBox*>(QStringLiteral("Combo1"));
    m_text1 = findChild<QLineEdit*>(QStringLiteral("Text1"));
    m_text2 = findChild<QLineEdit*>(QStringLiteral("Text2"));
    m_text3 = findChild<QLineEdit*>(QStringLiteral("Text3"));
    m_text4 = findChild<QLineEdit*>(QStringLiteral("Text4"));
    m_label4 = findChild<QLabel*>(QStringLiteral("Label4"));
    m_label5 = findChild<QLabel*>(QStringLiteral("Label5"));
    m_label6 = findChild<QLabel*>(QStringLiteral("Label6"));
    m_label7 = findChild<QLabel*>(QStringLiteral("Label7"));
    m_label18 = findChild<QLabel*>(QStringLiteral("Label18"));
    for (std::size_t i = 0; i < m_label8.size(); ++i) {
        m_label8[i] = findChild<QLabel*>(QStringLiteral("Label8(%1)").arg(i));
    }
}

void Form1::nameForScreenReaders() {
    for (const AccessibleTextRow& row : kAccessibleTexts) {
        auto* control = findChild<QWidget*>(QString::fromUtf8(row.control));
        control->setAccessibleName(*row.name ? QString::fromUtf8(row.name)
                                             : static_cast<QLabel*>(control)->text());
        control->setAccessibleDescription(QString::fromUtf8(row.description));
    }
    m_combo1->view()->setAccessibleName(m_combo1->accessibleName());  // its drop-down list
    for (QAbstractButton* button : m_options->buttons()) {
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(QString::fromUtf8(kOptionDescription));
    }
    for (QLabel* tilde : m_label8) MarkDecorative(tilde);  // the range labels' names say it
}

// What a screen reader says when a box's partner shows a result.
void Form1::buildAnnouncer() {
    m_announcer = new ResultAnnouncer(this);
    m_announcer->AddPair(m_text1, m_text2, QStringLiteral("热电势"), QStringLiteral("mV"));
    m_announcer->AddPair(m_text2, m_text1, QStringLiteral("热电偶温度"), QStringLiteral("℃"));
    m_announcer->AddPair(m_text3, m_text4, QStringLiteral("热电阻阻值"), QStringLiteral("Ω"));
    m_announcer->AddPair(m_text4, m_text3, QStringLiteral("热电阻温度"), QStringLiteral("℃"));
}

// Tab order: the type list, the four boxes, the radio group (Option1 .. Option11), the link. Tab
// reaches the radio group at its selected button only; the arrow keys move within it.
void Form1::setTabOrders() {
    setTabOrder(m_combo1, m_text1);
    setTabOrder(m_text1, m_text2);
    setTabOrder(m_text2, m_text3);
    setTabOrder(m_text3, m_text4);
    QWidget* previous = m_text4;
    for (RtdType type : fendu::kRtdTypes) {
        QAbstractButton* button = m_options->button(static_cast<int>(type));
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, findChild<LinkLabel*>(QStringLiteral("Label19")));

    connect(m_options, &QButtonGroup::buttonToggled, this,
            [](QAbstractButton* button, bool checked) {
                button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
            });
    for (QAbstractButton* button : m_options->buttons()) button->setFocusPolicy(Qt::ClickFocus);
}

void Form1::connectHandlers() {
    connect(m_combo1, &QComboBox::activated, this, &Form1::onCombo1Activated);
    connect(m_text1, &QLineEdit::textChanged, this, &Form1::onText1Changed);
    connect(m_text2, &QLineEdit::textChanged, this, &Form1::onText2Changed);
    connect(m_text3, &QLineEdit::textChanged, this, &Form1::onText3Changed);
    connect(m_text4, &QLineEdit::textChanged, this, &Form1::onText4Changed);
    connect(m_options, &QButtonGroup::idClicked, this, &Form1::onOptionClicked);
    connect(findChild<LinkLabel*>(QStringLiteral("Label19")), &LinkLabel::clicked, this,
            &Form1::onLabel19Clicked);
}

// Start-up, before the window is first shown: the type list and the K data block, then Pt100.
void Form1::formLoad() {
    for (TcType type : fendu::kTcTypes) m_combo1->addItem(FromUtf8(fendu::TypeData(type).name));
    m_combo1->setCurrentIndex(-1);

    showTcTypeLabels(TcType::K);

    m_options->button(static_cast<int>(RtdType::Pt100))->click();

    m_combo1->setFocus(Qt::OtherFocusReason);
}

// --- The window's own work around the core ---------------------------------------------------

// The type whose letter the list shows; none before the first choice.
std::optional<TcType> Form1::chosenTcType() const {
    return fendu::FindTcType(ToUtf8(m_combo1->currentText()));
}

// The type of the selected radio button; none while no button is selected.
std::optional<RtdType> Form1::chosenRtdType() const {
    const int id = m_options->checkedId();
    if (id < 0) return std::nullopt;
    return static_cast<RtdType>(id);
}

// Before the window has been shown there is no active control.
bool Form1::isActiveControl(const QWidget* control) const {
    return isVisible() && focusWidget() == control;
}

// Whether a box's answer is carried out: an answer for the entry the user is typing holds only
// while its box is the active control (the focus guard, whose other half is the core's numeric
// test); the texts of an empty entry are written whatever control is active.
bool Form1::isForEntry(const fendu::BoxUpdate& update, const QLineEdit* entry) const {
    return update.from_empty_entry || isActiveControl(entry);
}

// Out of range empties the entry box and shows the notice; otherwise the partner box receives the
// writes in order, and every converted value's general text becomes the result text.
void Form1::carryOut(const fendu::BoxUpdate& update, QLineEdit* entry, QLineEdit* partner) {
    if (update.whole_degrees) m_currentValue = *update.whole_degrees;
    switch (update.kind) {
        case fendu::BoxUpdate::Kind::kOutOfRange:
            outOfRangeNotice(entry);
            break;
        case fendu::BoxUpdate::Kind::kWrite:
            for (const fendu::BoxWrite& write : update.writes) {
                if (write.general_text) m_resultText = FromUtf8(*write.general_text);
                partner->setText(FromUtf8(write.text));
            }
            m_announcer->Converted(entry);
            break;
        case fendu::BoxUpdate::Kind::kNothing:
            break;
    }
}

void Form1::outOfRangeNotice(QLineEdit* box) {
    box->setText(QString());
    m_announcer->OutOfRange(box);
    m_notices->show(kOutOfRangeMessage);
}

void Form1::chooseTypeNotice() { m_notices->show(kChooseTypeMessage); }

void Form1::showTcTypeLabels(TcType type) {
    const TcTypeLabelRow& row = TcTypeLabelsOf(type);
    m_label18->setText(QString::fromUtf8(row.letter));
    m_label4->setText(QString::fromUtf8(row.materials));
    m_label5->setText(QString::fromUtf8(row.old_name));
    m_label6->setText(QString::fromUtf8(row.celsius_range));
    m_label8[0]->setVisible(row.tilde0);
    m_label8[2]->setVisible(row.tilde2);
    m_label8[3]->setVisible(row.tilde3);
    m_label7->setText(QString::fromUtf8(row.emf_range));
    m_label6->setAccessibleName(RangePhrase(m_label6->text()));
    m_label7->setAccessibleName(RangePhrase(m_label7->text()));
    for (QLabel* label : {m_label18, m_label4, m_label5, m_label6, m_label7}) {
        FitCaption(label, ControlRowOf(label));
    }
}

// --- Handlers -----------------------------------------------------------------------------------

// A type chosen in the list: its data block, then the temperature in Text1 again with the new
// type. The list holds the focus, so there is no focus test here.
void Form1::onCombo1Activated() {
    const std::optional<TcType> type = chosenTcType();
    if (!type) return;
    showTcTypeLabels(*type);
    carryOut(fendu::CelsiusToEmf(*type, ToUtf8(m_text1->text())), m_text1, m_text2);
}

// Celsius to millivolts.
void Form1::onText1Changed() {
    const std::optional<TcType> type = chosenTcType();
    if (!type) {
        chooseTypeNotice();
        return;
    }
    const fendu::BoxUpdate update = fendu::CelsiusToEmf(*type, ToUtf8(m_text1->text()));
    if (isForEntry(update, m_text1)) carryOut(update, m_text1, m_text2);
}

// Millivolts to Celsius.
void Form1::onText2Changed() {
    const std::optional<TcType> type = chosenTcType();
    if (!type) {
        chooseTypeNotice();
        return;
    }
    const fendu::BoxUpdate update = fendu::EmfToCelsius(*type, ToUtf8(m_text2->text()));
    if (isForEntry(update, m_text2)) carryOut(update, m_text2, m_text1);
}

// Celsius to ohms, for the selected resistance thermometer.
void Form1::onText3Changed() {
    const std::optional<RtdType> type = chosenRtdType();
    if (!type) return;
    const fendu::BoxUpdate update = fendu::CelsiusToOhms(*type, ToUtf8(m_text3->text()));
    if (isForEntry(update, m_text3)) carryOut(update, m_text3, m_text4);
}

// Ohms to Celsius, for the selected resistance thermometer.
void Form1::onText4Changed() {
    const std::optional<RtdType> type = chosenRtdType();
    if (!type) return;
    const fendu::BoxUpdate update = fendu::OhmsToCelsius(*type, ToUtf8(m_text4->text()));
    if (isForEntry(update, m_text4)) carryOut(update, m_text4, m_text3);
}

// A resistance thermometer selected: the pair goes back to 0 degrees and the nominal resistance.
void Form1::onOptionClicked(int id) {
    const auto type = static_cast<RtdType>(id);
    m_text3->setText(QStringLiteral("0"));
    m_text4->setText(FromUtf8(fendu::TypeData(type).nominal_text));
}

void Form1::onLabel19Clicked() {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(fendu::maker::kWebAddress)));
}
