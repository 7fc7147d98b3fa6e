#pragma once

#include <QCheckBox>

namespace ui {

// A check box whose caption wraps onto as many lines as its width needs, so that a long caption
// never makes its window wider than the screen. The caption stays whole in text(); a click
// anywhere on the box or its caption toggles it.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // Where the caption goes: right of the indicator and its spacing.
    int captionIndent() const;
    QRect captionRect(int width) const;
};

} // namespace ui
