// Form1: the program's only window. It builds its controls from the layout tables and is the face
// of the window model (fendu/window.h), which holds the window's rules: each slot turns what the
// user did into an event of the model, with the box that holds the focus, and carries out the
// effects the model answers with, in order: the writes, the notices, the data block, what a screen
// reader hears.
//
// Every control carries its control name as object name, so tests and benchmarks reach it with
// findChild: "Combo1", "Text1" .. "Text4", "Option1" .. "Option11", "Label1" .. "Label21",
// "Label8(0)" .. "Label8(3)", "Image1", "Line1" .. "Line23", "Line19(0)", "Line19(1)". The radio
// buttons lie in "OptionGroup", a widget that covers the window and gathers them for a screen
// reader (see accessibility.h); the other controls are the window's own children.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "fendu/catalogue.h"
#include "fendu/window.h"
#include "notices.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QTranslator;

namespace fendu::ui {
struct ControlRow;
class LinkLabel;
class ResultAnnouncer;
}  // namespace fendu::ui

class Form1 : public QWidget {
    Q_OBJECT

public:
    // With no notices given the window shows real message boxes. Otherwise every notice goes to
    // `notices`, which must outlive the window. The constructor runs the load handler: the type
    // list is filled, the type K data block is on view, Pt100 is selected, and Combo1 will hold
    // the focus once the window is shown.
    explicit Form1(Notices* notices = nullptr, QWidget* parent = nullptr);
    ~Form1() override;

    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The window-level variables: the whole-degree temperature last read from Text1, and the
    // general text of the last result shown.
    double currentValue() const { return m_window.CurrentValue(); }
    QString resultText() const { return QString::fromStdString(m_window.ResultText()); }

private slots:
    void onTcTypeChosen();
    void onTcCelsiusEdited();
    void onTcEmfEdited();
    void onRtdCelsiusEdited();
    void onRtdOhmsEdited();
    void onRtdTypeChosen(int id);
    void onMakerLinkClicked();

private:
    void buildControls();
    void buildLines();
    QWidget* buildOptionGroup();
    void buildControl(const fendu::ui::ControlRow& row, QWidget* option_group);
    template <typename Control>
    Control* built(std::string_view name) const;
    void findControls();
    void nameForScreenReaders();
    void buildAnnouncer();
    void setTabOrders();
    void connectHandlers();
    void formLoad();

    QLineEdit* box(fendu::Box which) const;
    // The box that holds the keyboard focus; none before the window has been shown.
    std::optional<fendu::Box> focusedBox() const;
    void boxChanged(fendu::Box which);
    void carryOut(const fendu::Effects& effects);
    void showTcDataBlock(fendu::TcType type);

    std::unique_ptr<Notices> m_ownNotices;
    Notices* m_notices;
    std::unique_ptr<QTranslator> m_qtChinese;  // Qt's own texts in Chinese; null if not installed
    fendu::ui::ResultAnnouncer* m_announcer = nullptr;  // results said to a screen reader

    fendu::Window m_window;
    // While an effect writes a box: the model has run that box's change already.
    bool m_writing = false;

    QComboBox* m_tcTypeList = nullptr;
    QLineEdit* m_tcCelsius = nullptr;
    QLineEdit* m_tcEmf = nullptr;
    QLineEdit* m_rtdCelsius = nullptr;
    QLineEdit* m_rtdOhms = nullptr;
    QButtonGroup* m_rtdTypes = nullptr;  // Option1 .. Option11, each with its RtdType as id
    // The thermocouple's data block: letter, materials, old name, the two ranges, the tildes.
    QLabel* m_tcLetter = nullptr;
    QLabel* m_tcMaterials = nullptr;
    QLabel* m_tcOldName = nullptr;
    QLabel* m_tcCelsiusRange = nullptr;
    QLabel* m_tcEmfRange = nullptr;
    std::array<QLabel*, 4> m_tildes{};            // Label8(0) .. Label8(3)
    fendu::ui::LinkLabel* m_makerLink = nullptr;  // Label19

    std::map<std::string_view, QWidget*> m_built;  // every control of the layout table, by name
};
