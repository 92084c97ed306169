#pragma once
// The word list editor as the player drives it: clicks on its tool buttons,
// typing, the wheel, the close box, and a modal showing played step by step.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "ui/addword.h"

struct EditorDeleter {
  void operator()(TfrmAddWord* f) const { f->Free(); }
};
using EditorPtr = std::unique_ptr<TfrmAddWord, EditorDeleter>;

// What the player does to the editor, through its window.
class EditorDriver {
 public:
  explicit EditorDriver(TfrmAddWord*& editor) : editor_(editor) {}

  void Click(TToolButton* button) const {
    QTest::mouseClick(button->PeerAs<QToolButton>(), Qt::LeftButton);
  }
  // Replaces the edit box's text by typing.
  void Type(const std::string& text) const {
    QWidget* edit = editor_->edtAddWord->Peer();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeCharacters(edit, text);
  }
  // Wheel rotation over the edit box; -120 is one step towards the player.
  void Wheel(int delta) const {
    QWidget* edit = editor_->edtAddWord->Peer();
    const QPointF local(5, 5);
    QWheelEvent e(local, edit->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(edit, &e);
  }
  void CloseBox() const { editor_->Peer()->close(); }

  // Shows the editor modally and plays the steps from inside its modal loop,
  // one per turn of the event loop. A script that leaves the editor open
  // fails and is closed by the close box.
  int ShowModal(std::vector<std::function<void()>> steps) {
    auto queue = std::make_shared<std::deque<std::function<void()>>>(steps.begin(), steps.end());
    // Posted turns call through runNext, so a turn still queued when the
    // editor closes does nothing once runNext is cleared.
    auto runNext = std::make_shared<std::function<void()>>();
    auto post = [runNext] {
      QTimer::singleShot(0, [weak = std::weak_ptr<std::function<void()>>(runNext)] {
        if (auto f = weak.lock())
          if (*f) (*f)();
      });
    };
    *runNext = [this, queue, post] {
      if (!editor_->Showing() || editor_->ModalResult() != mrNone) return;
      if (queue->empty()) {
        ADD_FAILURE() << "the script ended with the editor still open";
        CloseBox();
        return;
      }
      auto step = std::move(queue->front());
      queue->pop_front();
      step();
      post();
    };
    post();
    const int result = editor_->ShowModal();
    EXPECT_TRUE(queue->empty()) << queue->size() << " steps left when the editor closed";
    *runNext = nullptr;
    return result;
  }

 private:
  TfrmAddWord*& editor_;
};
