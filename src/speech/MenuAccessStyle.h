#pragma once
#include <QProxyStyle>

// Lets the keyboard highlight disabled menu items, so that the spoken menus
// can say them ("Enable Keyboard Echo disabled"). Install it on the
// application: QApplication::setStyle(new MenuAccessStyle(QApplication::style()->name())).
class MenuAccessStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit MenuAccessStyle(const QString& baseKey = {});

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
