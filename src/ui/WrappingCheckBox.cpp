/*
 * Draws a check box whose caption wraps to the width the layout gives it, and reports the height
 * that wrapping needs. captionIndent sets where the caption starts and captionRect wraps the text
 * in the width left over. heightForWidth, sizeHint and paintEvent all measure through these two,
 * so the size asked for matches what is drawn.
 */
#include "ui/WrappingCheckBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace ui {

namespace {

// Measuring in captionRect and drawing in paintEvent use the same flags, so the lines measured are
// the lines painted.
constexpr int CaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
// Wide enough for a caption to read as a sentence, narrow enough for any screen.
constexpr int PreferredChars = 90;

} // namespace

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    // The layout picks the width and then gives exactly the height that heightForWidth returns for
    // it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingCheckBox::captionIndent() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this) + 2;
}

QRect WrappingCheckBox::captionRect(int width) const
{
    const int indent = captionIndent();
    // The very tall rectangle lets boundingRect count every wrapped line. qMax keeps the width at
    // 1 or more when the box is narrower than the indent.
    return fontMetrics().boundingRect(QRect(0, 0, qMax(1, width - indent), 100000), CaptionFlags, text());
}

int WrappingCheckBox::heightForWidth(int width) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    return qMax(indicator, captionRect(width).height()) + 4;
}

QSize WrappingCheckBox::sizeHint() const
{
    const int indent = captionIndent();
    const int oneLine = fontMetrics().horizontalAdvance(text()) + indent + 2;
    // Example: with an average character of 7 pixels the cap is indent + 630, so a 1000-pixel
    // caption asks for indent + 630 and wraps.
    const int width = qMin(oneLine, indent + fontMetrics().averageCharWidth() * PreferredChars);
    return {width, heightForWidth(width)};
}

QSize WrappingCheckBox::minimumSizeHint() const
{
    // Narrower would only make the window taller: a window's least height adds up its boxes' least
    // heights, each taken at its least width.
    return sizeHint();
}

void WrappingCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indent = captionIndent();

    QStyleOptionButton indicator = option;
    indicator.text.clear();
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    indicator.rect.moveTop((height() - indicator.rect.height()) / 2);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &indicator, &painter, this);

    const QRect caption = rect().adjusted(indent, 0, 0, 0);
    style()->drawItemText(&painter, caption, CaptionFlags, option.palette, isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = captionRect(width()).translated(indent, (height() - captionRect(width()).height()) / 2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const
{
    // Any point of the widget toggles the box, including the blank space beside a short last line.
    return rect().contains(pos);
}

} // namespace ui
