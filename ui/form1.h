// Form1: the program's only window. It builds its controls from the layout tables, wires their
// events to the handlers below and keeps the two window-level variables. A handler does the
// window's own work (which type is chosen, whether the box is the active control, the notices,
// the writes) around one call into the conversion core.
//
// Every control carries its control name as object name, so tests and benchmarks reach it with
// findChild: "Combo1", "Text1" .. "Text4", "Option1" .. "Option11", "Label1" .. "Label21",
// "Label8(0)" .. "Label8(3)", "Image1", "Line1" .. "Line23", "Line19(0)", "Line19(1)".
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

#include "fendu/boxes.h"
#include "fendu/rtd.h"
#include "fendu/thermocouple.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTranslator;

// Where the window's two notices ("超出使用范围！", "请选择热电偶类型！") go. Show must not return
// before the user has dismissed the notice; the window goes on with its handler afterwards.
class Notices {
public:
    virtual ~Notices() = default;
    virtual void Show(const QString& message) = 0;
};

// The real notice: a modal message box owned by the window, without icon, titled "提示", showing
// the message and one OK button. When it closes, the focus goes back to the control of the window
// that had it.
class MessageBoxNotices final : public Notices {
public:
    explicit MessageBoxNotices(QWidget* owner);
    void Show(const QString& message) override;

private:
    QWidget* owner_;
};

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

    // Nesting of the change and click handlers: the depth right now (0 between events) and the
    // deepest nesting reached since construction or the last reset. Typing into a box of a pair
    // reaches 2 (the box's handler, then the partner's, stopped by its focus guard).
    int handlerDepth() const { return handler_depth_; }
    int maxHandlerDepth() const { return max_handler_depth_; }
    void resetMaxHandlerDepth() { max_handler_depth_ = handler_depth_; }

    // The window-level variables: the whole-degree temperature last read from Text1, and the
    // general text of the last result shown.
    double currentValue() const { return CurrentValue; }
    const QString& resultText() const { return ResultText; }

private:
    class HandlerScope;

    void BuildControls();

    // Handlers, named after their control and event.
    void FormLoad();
    void Combo1Click();
    void Text1Change();
    void Text2Change();
    void Text3Change();
    void Text4Change();
    void OptionClick(int button_id);
    void Label19Click();

    // The window's own work around the core.
    bool IsActiveControl(const QWidget* control) const;
    bool IsForEntry(const fendu::BoxUpdate& update, const QLineEdit* entry) const;
    void CarryOut(const fendu::BoxUpdate& update, QLineEdit* entry, QLineEdit* partner);
    void OutOfRangeNotice(QLineEdit* box);
    void ChooseTypeNotice();

    void ShowTcTypeLabels(fendu::TcType type);
    QRadioButton* OptionOf(fendu::RtdType type) const;

    std::unique_ptr<Notices> own_notices_;
    Notices* notices_;
    std::unique_ptr<QTranslator> qt_chinese_;  // Qt's own texts in Chinese; null if not installed

    double CurrentValue = 0.0;
    QString ResultText;

    int handler_depth_ = 0;
    int max_handler_depth_ = 0;

    QComboBox* combo1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    std::array<QRadioButton*, 11> options_{};  // Option1 .. Option11
    QButtonGroup* option_group_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* label7_ = nullptr;
    QLabel* label18_ = nullptr;
    std::array<QLabel*, 4> label8_{};  // Label8(0) .. Label8(3)
};
