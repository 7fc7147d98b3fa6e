#pragma once

#include <QWidget>

class QLabel;

namespace shell {

// The splash window shown while the program starts.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

private:
    QLabel* m_lblVer;
};

} // namespace shell
