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
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTranslator>
#include <QUrl>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "accessibility.h"
#include "announcer.h"
#include "button_group_box.h"
#include "caption_fit.h"
#include "entry_box.h"
#include "form1_layout.h"
#include "line_shape.h"
#include "link_label.h"
#include "maker_identity.h"
#include "picture_box.h"
#include "picture_icon_engine.h"
#include "picture_set.h"
#include "type_list.h"

namespace {

using fendu::RtdType;
using fendu::TcType;
using namespace fendu::ui;

const QString kWindowTitle = QStringLiteral("热电偶、热电阻分度表");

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
        case Caption::kRtdName:
            return FromUtf8(fendu::TypeData(*row.rtd_type).name);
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
    m_rtdTypes = new QButtonGroup(this);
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
            m_rtdTypes->addButton(button, static_cast<int>(*row.rtd_type));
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
    m_built.emplace(std::string_view(row.name), control);
    if (row.font.face != FontFace::kNone) control->setFont(FontFor(row.font));
    if (row.kind == ControlKind::kLabel || row.kind == ControlKind::kLinkLabel ||
        row.kind == ControlKind::kRadioButton) {
        FitCaption(control, row);
    }
}

// A control of the layout table, as it was built.
template <typename Control>
Control* Form1::built(std::string_view name) const {
    return static_cast<Control*>(m_built.at(name));
}

// The controls the effects write.
void Form1::findControls() {
    m_tcTypeList = built<QComboBox>("Combo1");
    m_tcCelsius = built<QLineEdit>("Text1");
    m_tcEmf = built<QLineEdit>("Text2");
    m_rtdCelsius = built<QLineEdit>("Text3");
    m_rtdOhms = built<QLineEdit>("Text4");
    m_tcMaterials = built<QLabel>("Label4");
    m_tcOldName = built<QLabel>("Label5");
    m_tcCelsiusRange = built<QLabel>("Label6");
    m_tcEmfRange = built<QLabel>("Label7");
    m_tcLetter = built<QLabel>("Label18");
    m_makerLink = built<LinkLabel>("Label19");
    constexpr std::array<std::string_view, 4> kTildes = {"Label8(0)", "Label8(1)", "Label8(2)",
                                                         "Label8(3)"};
    for (std::size_t i = 0; i < m_tildes.size(); ++i) m_tildes[i] = built<QLabel>(kTildes[i]);
}

void Form1::nameForScreenReaders() {
    for (const AccessibleTextRow& row : kAccessibleTexts) {
        QWidget* control = built<QWidget>(row.control);
        control->setAccessibleName(*row.name ? QString::fromUtf8(row.name)
                                             : static_cast<QLabel*>(control)->text());
        control->setAccessibleDescription(QString::fromUtf8(row.description));
    }
    m_tcTypeList->view()->setAccessibleName(m_tcTypeList->accessibleName());  // its drop-down list
    for (QAbstractButton* button : m_rtdTypes->buttons()) {
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(QString::fromUtf8(kOptionDescription));
    }
    for (QLabel* tilde : m_tildes) MarkDecorative(tilde);  // the range labels' names say it
}

// What a screen reader hears when a box's partner shows a result.
void Form1::buildAnnouncer() {
    m_announcer = new ResultAnnouncer(this);
    for (QLineEdit* entry : {m_tcCelsius, m_tcEmf, m_rtdCelsius, m_rtdOhms})
        m_announcer->AddEntry(entry);
}

// Tab order: the type list, the four boxes, the radio group (Option1 .. Option11), the link. Tab
// reaches the radio group at its selected button only; the arrow keys move within it.
void Form1::setTabOrders() {
    setTabOrder(m_tcTypeList, m_tcCelsius);
    setTabOrder(m_tcCelsius, m_tcEmf);
    setTabOrder(m_tcEmf, m_rtdCelsius);
    setTabOrder(m_rtdCelsius, m_rtdOhms);
    QWidget* previous = m_rtdOhms;
    for (RtdType type : fendu::kRtdTypes) {
        QAbstractButton* button = m_rtdTypes->button(static_cast<int>(type));
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, m_makerLink);

    connect(m_rtdTypes, &QButtonGroup::buttonToggled, this,
            [](QAbstractButton* button, bool checked) {
                button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
            });
    for (QAbstractButton* button : m_rtdTypes->buttons()) button->setFocusPolicy(Qt::ClickFocus);
}

void Form1::connectHandlers() {
    connect(m_tcTypeList, &QComboBox::activated, this, &Form1::onTcTypeChosen);
    connect(m_tcCelsius, &QLineEdit::textChanged, this, &Form1::onTcCelsiusEdited);
    connect(m_tcEmf, &QLineEdit::textChanged, this, &Form1::onTcEmfEdited);
    connect(m_rtdCelsius, &QLineEdit::textChanged, this, &Form1::onRtdCelsiusEdited);
    connect(m_rtdOhms, &QLineEdit::textChanged, this, &Form1::onRtdOhmsEdited);
    connect(m_rtdTypes, &QButtonGroup::idClicked, this, &Form1::onRtdTypeChosen);
    connect(m_makerLink, &LinkLabel::clicked, this, &Form1::onMakerLinkClicked);
}

// Start-up, before the window is first shown: the type list with nothing chosen, then the model's
// start (the K data block, Pt100), and the focus for the list once the window is shown.
void Form1::formLoad() {
    for (TcType type : fendu::kTcTypes) m_tcTypeList->addItem(FromUtf8(fendu::TypeData(type).name));
    m_tcTypeList->setCurrentIndex(-1);
    carryOut(m_window.Start());
    m_rtdTypes->button(static_cast<int>(*m_window.ChosenRtd()))->setChecked(true);
    m_tcTypeList->setFocus(Qt::OtherFocusReason);
}

// --- The face of the window model ----------------------------------------------------------

QLineEdit* Form1::box(fendu::Box which) const {
    const std::array boxes = {m_tcCelsius, m_tcEmf, m_rtdCelsius, m_rtdOhms};  // in Box order
    return boxes[static_cast<std::size_t>(which)];
}

std::optional<fendu::Box> Form1::focusedBox() const {
    if (!isVisible()) return std::nullopt;
    for (fendu::Box which : fendu::kBoxes) {
        if (focusWidget() == box(which)) return which;
    }
    return std::nullopt;
}

// A change of a box's text, by the user or by anything but the effects' own writes.
void Form1::boxChanged(fendu::Box which) {
    if (m_writing) return;
    carryOut(m_window.TextChanged(which, ToUtf8(box(which)->text()), focusedBox()));
}

void Form1::carryOut(const fendu::Effects& effects) {
    for (const fendu::Effect& effect : effects) {
        switch (effect.kind) {
            case fendu::Effect::Kind::kWrite:
            case fendu::Effect::Kind::kEmpty: {
                const QScopedValueRollback writing(m_writing, true);
                box(effect.box)->setText(FromUtf8(effect.text));
                break;
            }
            case fendu::Effect::Kind::kNotice:
                m_notices->show(FromUtf8(effect.text));
                break;
            case fendu::Effect::Kind::kDataBlock:
                showTcDataBlock(effect.type);
                break;
            case fendu::Effect::Kind::kSay:
                m_announcer->Announce(box(effect.box), FromUtf8(effect.text));
                break;
        }
    }
}

void Form1::showTcDataBlock(TcType type) {
    const fendu::TcDataBlock& block = fendu::DataBlockOf(type);
    m_tcLetter->setText(FromUtf8(block.letter));
    m_tcMaterials->setText(FromUtf8(block.materials));
    m_tcOldName->setText(FromUtf8(block.old_name));
    m_tcCelsiusRange->setText(FromUtf8(block.celsius_range));
    for (int tilde : {0, 2, 3})
        m_tildes[static_cast<std::size_t>(tilde)]->setVisible(block.tilde == tilde);
    m_tcEmfRange->setText(FromUtf8(block.emf_range));
    m_tcCelsiusRange->setAccessibleName(RangePhrase(m_tcCelsiusRange->text()));
    m_tcEmfRange->setAccessibleName(RangePhrase(m_tcEmfRange->text()));
    for (QLabel* label : {m_tcLetter, m_tcMaterials, m_tcOldName, m_tcCelsiusRange, m_tcEmfRange}) {
        FitCaption(label, ControlRowOf(label));
    }
}

// --- Handlers -----------------------------------------------------------------------------------

// A type chosen in the list; a text that names no type changes nothing.
void Form1::onTcTypeChosen() {
    const std::optional<TcType> type = fendu::FindTcType(ToUtf8(m_tcTypeList->currentText()));
    if (type) carryOut(m_window.TcChosen(*type, focusedBox()));
}

void Form1::onTcCelsiusEdited() { boxChanged(fendu::Box::kTcCelsius); }
void Form1::onTcEmfEdited() { boxChanged(fendu::Box::kTcEmf); }
void Form1::onRtdCelsiusEdited() { boxChanged(fendu::Box::kRtdCelsius); }
void Form1::onRtdOhmsEdited() { boxChanged(fendu::Box::kRtdOhms); }

void Form1::onRtdTypeChosen(int id) {
    carryOut(m_window.RtdChosen(static_cast<RtdType>(id), focusedBox()));
}

void Form1::onMakerLinkClicked() {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(fendu::maker::kWebAddress)));
}
