// Answering modal windows from a test: while a ModalAnswer lives, its action
// runs on every modal window of type T that comes up, from inside that
// window's own event loop. The action must close the window.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

template <class T>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(T&)> action) : m_action(std::move(action)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) m_action(*window);
        });
        m_timer.start(5);
    }

private:
    std::function<void(T&)> m_action;
    QTimer m_timer;
};

// Answers every message box with the button of the given role and keeps the
// texts of the boxes in the order they came.
class MessageBoxAnswer {
public:
    explicit MessageBoxAnswer(QMessageBox::ButtonRole role = QMessageBox::AcceptRole)
        : m_answer([this, role](QMessageBox& box) {
              texts << box.text();
              caption = box.windowTitle();
              for (QAbstractButton* button : box.buttons())
                  if (box.buttonRole(button) == role) return button->click();
          }) {}

    QStringList texts;
    QString caption;

private:
    ModalAnswer<QMessageBox> m_answer;
};
